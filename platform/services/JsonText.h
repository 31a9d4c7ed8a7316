#pragma once

// Parsing JSON the game did not write itself. Every problem is an error text, never an exception:
// bad syntax, a number beyond the double range, or nesting deeper than any data file needs (deep
// values would overflow the stack of whatever walks them).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

constexpr int kMaxJsonDepth = 128;

// The parsed value, or nullopt with the reason in error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace engine::services
