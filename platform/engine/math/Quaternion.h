#pragma once

// Rotations. Angles are degrees; Euler(x, y, z) turns about z first, then x, then y.

#include "platform/engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Angles that Euler turns back into this rotation, each in [0, 360). In gimbal lock (x at
    // 90 or 270) the whole turn about the vertical goes into y and z is 0.
    Vector3 eulerAngles() const;

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Angle in [0, 360]; the identity reports 0 degrees about the x axis.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Rotation whose forward is forward and whose up leans towards up. A zero forward is logged
    // and gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // These take the shortest path.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    static Quaternion Inverse(Quaternion rotation);
    // Degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // A zero quaternion normalises to the identity.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
};

// a * b turns by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
    const Vector3 axis{rotation.x, rotation.y, rotation.z};
    const Vector3 twiceCross = Vector3::Cross(axis, point) * 2.0f;
    return point + twiceCross * rotation.w + Vector3::Cross(axis, twiceCross);
}

// Approximate, like the engines. q and -q are the same rotation but do not compare equal.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

}  // namespace engine
