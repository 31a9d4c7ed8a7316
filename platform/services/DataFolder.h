#pragma once

// Where the game keeps its per-user data on this machine.

#include <filesystem>
#include <string_view>

namespace engine::services {

// $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/<app>,
// else <current directory>/<app>-data.
std::filesystem::path DefaultDataFolder(std::string_view appFolderName);

std::filesystem::path PrefsFile(const std::filesystem::path& dataFolder);

}  // namespace engine::services
