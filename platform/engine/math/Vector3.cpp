/*
 * Implements the Vector3 operations that need roots, trigonometry or Mathf, plus text output.
 * Slerp and RotateTowards split their inputs into length and unit direction, measure the angle
 * with RadiansBetweenUnit, turn with TurnTowards and then scale the result back up. Both fall back
 * to straight-line movement when an input is too short to have a direction.
 */
#include "platform/engine/math/Vector3.h"

#include <cstdio>

#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

// Below this length Slerp and RotateTowards do not divide by the length to get a direction.
constexpr float kMinLength = 1e-6f;

// Expects a unit vector. The helper axis switches at 0.9 so that it is never nearly parallel to
// the direction, which would make the cross product vanish.
Vector3 AnyPerpendicular(Vector3 direction) {
    const Vector3 helper = Mathf::Abs(direction.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(direction, helper).normalized();
}

// atan2 keeps small angles accurate where acos of a dot product rounds them to zero.
float RadiansBetweenUnit(Vector3 from, Vector3 to) {
    return std::atan2(Vector3::Cross(from, to).magnitude(), Vector3::Dot(from, to));
}

// Turns the unit vector from by radians in the plane it shares with the unit vector to.
Vector3 TurnTowards(Vector3 from, Vector3 to, float radians) {
    // Removing the part of to that lies along from leaves the perpendicular part. For opposite
    // vectors nothing is left, so an arbitrary plane is chosen: from (1, 0, 0) to (-1, 0, 0) the
    // turn passes through (0, 0, 1).
    Vector3 toward = to - from * Vector3::Dot(from, to);
    const float sqrLength = toward.sqrMagnitude();
    toward = sqrLength > 1e-12f ? toward / std::sqrt(sqrLength) : AnyPerpendicular(from);
    return from * std::cos(radians) + toward * std::sin(radians);
}

}  // namespace

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < kMinLength || lengthB < kMinLength) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // Halfway from (1, 0, 0) to (0, 3, 0) is a 45 degree turn at length 2, about (1.41, 1.41, 0).
    return TurnTowards(dirA, dirB, RadiansBetweenUnit(dirA, dirB) * t) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lengthCurrent = current.magnitude();
    const float lengthTarget = target.magnitude();
    if (lengthCurrent < kMinLength || lengthTarget < kMinLength) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / lengthCurrent;
    const Vector3 to = target / lengthTarget;
    const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    const float angle = RadiansBetweenUnit(from, to);
    // Returning the target direction itself prevents overshoot and avoids rounding from the
    // trigonometry.
    if (maxRadiansDelta >= angle) {
        return to * length;
    }
    // A negative delta turns away, but never past pointing straight away from the target.
    const float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    // With an angle of 2 and a delta of -3, step is 2 - 3.14 = -1.14, which ends exactly opposite
    // the target.
    return TurnTowards(from, to, step) * length;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) {
        return 0.0f;
    }
    // Cross length and dot product both scale with the two lengths, so the inputs need not be
    // normalized.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) {
        return zero();
    }
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0,
    // 0) is 6 / 4 * 2 = 3 along X.
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) {
        return vector.normalized() * maxLength;
    }
    return vector;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN is rejected too; velocity is left unchanged.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the remaining distance is what limits speed; the spring then aims at limitedTarget
    // instead of a far target.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 limitedTarget = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = limitedTarget + (change + temp) * decay;
    // A positive dot product means the step went past the real target, so it stops there and drops
    // its velocity.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = zero();
    }
    return output;
}

std::string ToString(Vector3 v) {
    // snprintf cuts off text that does not fit, so huge values are shortened instead of
    // overrunning the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

}  // namespace engine
