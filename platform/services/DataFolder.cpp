/*
 * Builds the paths of the game's data from the environment, taking the first usable base folder.
 * It only puts paths together; no folder is created here. With HOME as /home/u and no
 * XDG_DATA_HOME, the app "demo" gets /home/u/.local/share/demo.
 */
#include "platform/services/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "platform/engine/log/Log.h"

namespace engine::services {
namespace {

// The XDG base directory rules ignore relative paths, and so does the HOME fallback.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    // A variable that is set but empty ends here too, as an empty path is not absolute.
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::filesystem::path DefaultDataFolder(std::string_view appFolderName) {
    const std::string app(appFolderName);
    if (const auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / app;
    }
    if (const auto home = AbsoluteFromEnvironment("HOME")) {
        return *home / ".local" / "share" / app;
    }
    std::error_code error;
    // This form does not throw; if it fails the base is empty and the result is a relative path
    // such as demo-data.
    const std::filesystem::path folder = std::filesystem::current_path(error) / (app + "-data");
    Log::Warning("Neither XDG_DATA_HOME nor HOME names a folder; keeping data in " +
                 folder.string());
    return folder;
}

std::filesystem::path PrefsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "prefs.sqlite";
}

}  // namespace engine::services
