#pragma once

// Reads and parses a JSON data file; problems are logged and give nullopt.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
