/*
 * Holds the Vector2 operations that need a square root, an arctangent or Mathf. Angle and
 * SignedAngle share the file-local Cross, whose sign tells which way one vector turns into the
 * other.
 */
#include "platform/engine/math/Vector2.h"

#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // The zero test keeps the division below from dividing by zero. A negative delta skips the
    // arrival test and moves away from the target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0) towards (3, 4) with a delta of 2, this gives (3, 4) / 5 * 2 = (1.2, 1.6).
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) {
        return 0.0f;
    }
    // atan2 keeps small angles accurate where acos of a dot product rounds them to zero.
    return std::atan2(Mathf::Abs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) {
        return vector.normalized() * maxLength;
    }
    return vector;
}

}  // namespace engine
