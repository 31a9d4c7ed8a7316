#include "platform/services/JsonText.h"

namespace engine::services {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& problem) {
        error = std::string("not valid JSON: ") + problem.what();
        return std::nullopt;
    }
}

}  // namespace engine::services
