/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they must stay in the
 * namespace of the types they print.
 */
#pragma once

// Readable failure messages for the math types, and a rotation comparison that treats q and -q
// as the same turn.

#include <ostream>

#include "platform/engine/math/Math.h"

namespace engine {

inline void PrintTo(Vector2 v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ')';
}
inline void PrintTo(Vector3 v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline void PrintTo(Vector4 v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
inline void PrintTo(Quaternion q, std::ostream* out) {
    *out << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
inline void PrintTo(Color c, std::ostream* out) {
    *out << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
inline void PrintTo(const Matrix4x4& m, std::ostream* out) {
    for (int row = 0; row < 4; ++row) {
        *out << (row == 0 ? "[" : " ") << m(row, 0) << ' ' << m(row, 1) << ' ' << m(row, 2) << ' '
             << m(row, 3) << (row == 3 ? "]" : ";");
    }
}

// The dot product of unit quaternions is the cosine of half the angle between them, so this
// tolerance accepts about half a degree. Normalising first keeps length out of the comparison.
inline bool SameRotation(Quaternion a, Quaternion b) {
    return Mathf::Abs(Quaternion::Dot(a.normalized(), b.normalized())) > 1.0f - 1e-5f;
}

}  // namespace engine
