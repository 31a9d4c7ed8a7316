#pragma once

// Parsing JSON the game did not write itself. Every problem is an error text, never an exception:
// bad syntax or a number beyond the double range.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

// The parsed value, or nullopt with the reason in error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace engine::services
