#pragma once

// Column-major 4x4 matrix acting on column vectors (M * v). Views follow the mobile engines: a
// camera looks down +Z in its own space, and the projections map to OpenGL clip space (depth
// -1 at the near plane, +1 at the far plane).

#include <array>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // values[column * 4 + row].
    std::array<float, 16> values{};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 result;
        result.values[0] = 1.0f;
        result.values[5] = 1.0f;
        result.values[10] = 1.0f;
        result.values[15] = 1.0f;
        return result;
    }

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Vertical field of view in degrees. Bad parameters are logged and give the identity.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // Places an object at from facing to, as the engines do; its inverse is the camera's view
    // matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());

    float& operator()(int row, int column);
    float operator()(int row, int column) const {
        return const_cast<Matrix4x4&>(*this)(row, column);
    }
    Vector4 GetColumn(int column) const;
    void SetColumn(int column, Vector4 value);

    // Transforms a point including the projective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Transforms a point by an affine matrix, ignoring the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Transforms a direction: no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    float determinant() const;
    // The zero matrix when this one is singular, as the engines do.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    Vector3 GetPosition() const { return GetColumn(3).ToVector3(); }
    // These assume a TRS matrix without shear. A mirrored matrix reports a negative x scale,
    // so TRS(GetPosition(), rotation(), lossyScale()) rebuilds it.
    Quaternion rotation() const;
    Vector3 lossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, Vector4 vector);
// Approximate, column by column.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
