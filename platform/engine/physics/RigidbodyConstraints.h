#pragma once

// Axes along which a Rigidbody may not move or about which it may not turn (world axes), with
// the mobile engines' values so scene data can give them as one integer.

namespace engine {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

// True when every axis of `flags` is frozen in `constraints`.
constexpr bool HasAll(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (static_cast<int>(constraints) & static_cast<int>(flags)) == static_cast<int>(flags);
}

}  // namespace engine
