/*
 * Defines a two-float value type with component-wise arithmetic, interpolation and angle helpers.
 * Operands are passed by value, so just the compound assignments, Normalize and the non-const
 * index operator can change an existing vector. The simple operations are constexpr and inline
 * here, while those that need Mathf are defined in the source file.
 */
#pragma once

#include <cmath>

#include "platform/engine/math/IndexError.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Needs no square root, so length comparisons use it against a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero for vectors too short to have a meaningful direction.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    float& operator[](int index) {
        if (index == 1) {
            return y;
        }
        // An index other than 0 or 1 is logged and then treated as 0, so the caller still gets a
        // valid reference.
        if (index != 0) {
            detail::LogBadIndex("Vector2", index);
        }
        return x;
    }
    // Casting const away reuses the lookup above; the result is copied out and nothing is written.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    constexpr Vector2& operator+=(Vector2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float scale) {
        x *= scale;
        y *= scale;
        return *this;
    }
    constexpr Vector2& operator/=(float divisor) {
        x /= divisor;
        y /= divisor;
        return *this;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside 0 to 1 extrapolates: from x = 2 to x = 6, t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        // Chosen per component, so the result can equal neither input: (1, 5) and (3, 2) give (1,
        // 2).
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float scale) {
    return {v.x * scale, v.y * scale};
}
constexpr Vector2 operator*(float scale, Vector2 v) {
    return v * scale;
}
constexpr Vector2 operator/(Vector2 v, float divisor) {
    return {v.x / divisor, v.y / divisor};
}
// Approximate, like the engines: equal when less than 1e-5 apart.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Compares squared lengths, hence 1e-5 squared. Equality does not chain: x values 0 and
    // 0.000008 match, as do 0.000008 and 0.000016, but 0 and 0.000016 do not.
    return (a - b).sqrMagnitude() < 1e-10f;
}

}  // namespace engine
