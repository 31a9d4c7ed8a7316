/*
 * Reads a file in two steps, a size-limited read and then a parse, which share one error string,
 * so a failure in either is logged with the file's path and its own reason.
 */
#include "platform/engine/scene/JsonFile.h"

#include "platform/engine/log/Log.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/JsonText.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text =
        services::ReadBoundedFile(file, kMaxJsonFileBytes, error);
    if (!text) {
        Log::Error("Cannot read " + file.string() + ": " + error);
        return std::nullopt;
    }
    std::optional<nlohmann::json> parsed = services::ParseJsonText(*text, error);
    if (!parsed) {
        Log::Error(file.string() + ": " + error);
    }
    return parsed;
}

}  // namespace engine
