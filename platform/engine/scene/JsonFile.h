#pragma once

// Reads and parses a JSON data file; problems are logged and give nullopt.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

// Many times the largest scene the game ships; a file beyond it is not one of ours.
constexpr std::size_t kMaxJsonFileBytes = std::size_t{16} << 20;

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
