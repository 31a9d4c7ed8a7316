#pragma once

// Where the game keeps its per-user data on this machine.

#include <filesystem>
#include <string_view>

namespace engine::services {

// $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/<app>,
// else <current directory>/<app>-data.
std::filesystem::path DefaultDataFolder(std::string_view appFolderName);

std::filesystem::path PrefsFile(const std::filesystem::path& dataFolder);

// The data folder as an outside service of the run, for game code that keeps files of its own
// there (a cache of downloads). The app provides it; without it nothing is written.
struct PrivateStorage {
    std::filesystem::path folder;
};

}  // namespace engine::services
