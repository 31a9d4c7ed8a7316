/*
 * Converts rotations between quaternions, Euler angles, angle and axis, and direction vectors, and
 * blends between them. LookRotation builds an orthonormal basis for FromAxes and falls back to
 * FromToRotation when up gives no usable side vector. Slerp and RotateTowards choose a fraction
 * and leave the work to SlerpUnclamped. Since q and -q are the same rotation, the blends flip one
 * input when the dot product is negative, and Angle ignores the sign of w.
 */
#include "platform/engine/math/Quaternion.h"

#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

// Close to x = 90 a float quaternion no longer tells y from z. Below this cos(x) the turn is
// treated as gimbal-locked; the value balances both errors, keeping round trips within about
// 0.06 degrees.
constexpr float kGimbalCosine = 5e-4f;

constexpr Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

constexpr Quaternion Scaled(Quaternion q, float scale) {
    return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
}

constexpr Quaternion Sum(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

float WrapDegrees(float radians) {
    const float degrees = Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
    // 360 minus a tiny angle rounds to exactly 360 in float; folding that to 0 keeps the result
    // below 360.
    return degrees >= 360.0f ? 0.0f : degrees;
}

// The rotation taking the x, y and z axes onto these orthonormal vectors.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    // The trace equals 4w^2 - 1, so a positive one means |w| > 0.5 and s = 4w is a good divisor.
    // Otherwise the largest diagonal entry marks the largest of x, y and z, and s is four times
    // that. A half turn about x has the diagonal 1, -1, -1: s = 4 and x = 1, where dividing by w
    // would fail.
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

Vector3 AnyPerpendicular(Vector3 direction) {
    // Expects a unit direction. The helper must not be nearly parallel to it, or the cross product
    // would vanish; with |x| at 0.9 or more, |y| is below 0.44, so up is far enough away.
    const Vector3 helper = Mathf::Abs(direction.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(direction, helper).normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float halfX = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float halfY = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float halfZ = zDegrees * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(halfX);
    const float cx = std::cos(halfX);
    const float sy = std::sin(halfY);
    const float cy = std::cos(halfY);
    const float sz = std::sin(halfZ);
    const float cz = std::cos(halfZ);
    // Expanded product Ry * Rx * Rz.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Entries of the rotation matrix Ry * Rx * Rz, named mRowColumn.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
    const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.x * q.w);
    const float m20 = 2.0f * (q.x * q.z - q.y * q.w);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // m10 and m11 are cos(x) times the sine and cosine of z, so the root gives |cos(x)|. This
    // keeps x within 90 degrees of level: Euler(100, 0, 0) reads back as (80, 180, 180), the same
    // rotation.
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float angleX = std::atan2(-m12, cosX);
    if (cosX > kGimbalCosine) {
        return {WrapDegrees(angleX), WrapDegrees(std::atan2(m02, m22)),
                WrapDegrees(std::atan2(m10, m11))};
    }
    // At x = 90 the matrix depends on y - z alone, at 270 on y + z, and that goes into y:
    // Euler(90, 50, 20) gives about (90, 30, 0).
    return {WrapDegrees(angleX), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 imaginary{q.x, q.y, q.z};
    const float sinHalf = imaginary.magnitude();
    // atan2 stays accurate for small turns, where acos(w) would lose precision. A negative w gives
    // an angle above 180.
    degrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-6f ? imaginary / sinHalf : Vector3::right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        Log::Warning("Quaternion::LookRotation: forward is zero, using the identity");
        return identity();
    }
    const Vector3 r = Vector3::Cross(up, f);
    // up is not normalised, so this catches a very short up as well as one parallel to forward.
    // The fallback is the shortest turn from +Z, with no control over roll.
    if (r.sqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::forward(), f);
    }
    const Vector3 right = r.normalized();
    return FromAxes(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float cosine = Vector3::Dot(a, b);
    // Turns below about 0.08 degrees count as none.
    if (cosine > 1.0f - 1e-6f) {
        return identity();
    }
    // For opposite vectors the cross product and 1 + cosine both vanish, so the half turn needs an
    // axis chosen separately.
    if (cosine < -1.0f + 1e-6f) {
        return AngleAxis(180.0f, AnyPerpendicular(a));
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // (sin(t) * axis, 1 + cos(t)) is the half-angle quaternion times 2cos(t/2), so normalising is
    // enough. A quarter turn from x to y gives (0, 0, 1, 1), then w = 0.707 = cos(45).
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = Negated(b);
        cosine = -cosine;
    }
    // Nearly equal rotations: sin(theta) is too small to divide by, and lerp is as good.
    if (cosine > 0.9995f) {
        return Sum(a, Scaled(Sum(b, Negated(a)), t)).normalized();
    }
    // cosine lies in [0, 0.9995] for finite input, so acos is defined and sinTheta stays above
    // 0.03.
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    const float weightB = std::sin(t * theta) / sinTheta;
    return Sum(Scaled(a, weightA), Scaled(b, weightB)).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) {
        b = Negated(b);
    }
    return Sum(a, Scaled(Sum(b, Negated(a)), t)).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t,
    // which turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength < 1e-12f) {
        return identity();
    }
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit
    // quaternions too.
    const float scale = 1.0f / sqrLength;
    return {-rotation.x * scale, -rotation.y * scale, -rotation.z * scale, rotation.w * scale};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion relative = Inverse(a.normalized()) * b.normalized();
    const float sinHalf = Vector3{relative.x, relative.y, relative.z}.magnitude();
    // Taking |w| selects the shorter way round: w = -0.5 stands for 240 degrees and is reported as
    // 120.
    return 2.0f * std::atan2(sinHalf, Mathf::Abs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-6f) {
        return identity();
    }
    return Scaled(*this, 1.0f / length);
}

}  // namespace engine
