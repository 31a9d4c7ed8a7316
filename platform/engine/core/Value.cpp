/*
 * Formats a Value as text by choosing a branch for the type it currently holds.
 */
#include "platform/engine/core/Value.h"

#include <type_traits>

namespace engine {

std::string ToString(const Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "none";
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Quotes keep the string "true" distinct from the bool true.
                return '"' + held + '"';
            } else {
                // Only int and float get here; a float prints with six decimals, so 1.5 becomes
                // 1.500000.
                return std::to_string(held);
            }
        },
        value);
}

}  // namespace engine
