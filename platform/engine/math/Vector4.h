/*
 * Defines a plain four-float value with conversions to and from Vector3, indexed access and
 * approximate equality.
 */
#pragma once

// Homogeneous coordinates and matrix columns.

#include "platform/engine/math/IndexError.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vector4 FromVector3(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it, so a projected point must be divided by w beforehand.
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    float& operator[](int index) {
        switch (index) {
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            case 0:
                return x;
            // A bad index is logged and then refers to x, so the returned reference is valid.
            default:
                detail::LogBadIndex("Vector4", index);
                return x;
        }
    }
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }
};

// Approximate, like the engines: equal when less than 1e-5 apart.
constexpr bool operator==(Vector4 a, Vector4 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    const float dw = a.w - b.w;
    // The tolerance applies to the four differences combined, not to each one separately.
    return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
}

}  // namespace engine
