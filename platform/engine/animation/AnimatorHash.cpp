/*
 * Hashes a name one byte at a time in wrapping unsigned arithmetic.
 */
#include "platform/engine/animation/AnimatorHash.h"

#include <cstdint>

namespace engine {

int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (char c : name) {
        // The cast keeps bytes above 127 from sign-extending where char is signed.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619U;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
