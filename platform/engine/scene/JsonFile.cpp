#include "platform/engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/engine/log/Log.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        Log::Error(file.string() + ": not valid JSON: " + error.what());
        return std::nullopt;
    }
}

}  // namespace engine
