#pragma once

// A constant argument that scene data or a message carries to an operation called by name.

#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

std::string ToString(const Value& value);

}  // namespace engine
