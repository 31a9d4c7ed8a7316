#pragma once

// Reading a whole data file the game did not write itself (a scene, a picture, a settings file).
// Only a regular file is read, and only up to a cap for its kind, so a name that leads to
// /dev/zero, a pipe or a huge file neither hangs the game nor exhausts its memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::services {

// The file's bytes, or nullopt with the reason in error.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);

}  // namespace engine::services
