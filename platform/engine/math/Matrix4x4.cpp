/*
 * Builds transform and projection matrices, multiplies and inverts them, and splits them back into
 * rotation and scale. Columns 0 to 2 hold the images of the x, y and z axes and column 3 the
 * translation: TRS writes that layout, while rotation and lossyScale read it back. Apart from
 * FromColumns, which fills the array in storage order, element access here goes through the
 * index-checking operator(). Nothing keeps state between calls.
 */
#include "platform/engine/math/Matrix4x4.h"

#include <cstddef>

#include "platform/engine/log/Log.h"
#include "platform/engine/math/IndexError.h"
#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    return {{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y,
             c3.z, c3.w}};
}

// 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
    // s0 to s5 come from rows 0 and 1, c0 to c5 from rows 2 and 3, both over the column pairs 01,
    // 02, 03, 12, 13, 23 in that order.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    // Laplace expansion: each s meets the c of the two remaining columns, so indices add up to 5.
    // s1 covers columns 0 and 2, c4 columns 1 and 3.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors ComputeMinors(const Matrix4x4& m) {
    Minors r{};
    r.s0 = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
    r.s1 = m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2);
    r.s2 = m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3);
    r.s3 = m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2);
    r.s4 = m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3);
    r.s5 = m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3);
    r.c5 = m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3);
    r.c4 = m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3);
    r.c3 = m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2);
    r.c2 = m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3);
    r.c1 = m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2);
    r.c0 = m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1);
    return r;
}

bool IsValidIndex(int index) {
    return index >= 0 && index < 4;
}

}  // namespace

// Equals translation * rotation * scale without the matrix products. w is 0 for the axes and 1 for
// the position, which makes the bottom row 0 0 0 1.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 right = rotation * Vector3::right() * scale.x;
    const Vector3 up = rotation * Vector3::up() * scale.y;
    const Vector3 forward = rotation * Vector3::forward() * scale.z;
    return FromColumns(Vector4::FromVector3(right, 0.0f), Vector4::FromVector3(up, 0.0f),
                       Vector4::FromVector3(forward, 0.0f), Vector4::FromVector3(position, 1.0f));
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Negated comparisons also reject NaN, which fails them all.
    if (!(fovDegrees > 0.0f && fovDegrees < 180.0f) || !(aspect > 0.0f) || !(zNear > 0.0f) ||
        !(zFar > zNear)) {
        Log::Error("Matrix4x4::Perspective: needs 0 < fov < 180, aspect > 0 and 0 < near < far");
        return identity();
    }
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // Together with the 1 in row 3, which makes w the view-space z, these two terms map depth.
    // Near 1 and far 3 give 2 and -3, so z = 1 yields (2 - 3) / 1 = -1 and z = 3 yields (6 - 3) /
    // 3 = 1.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = -2.0f * zFar * zNear / depth;
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    // Swapped bounds pass this test and give a negative scale that mirrors the axis.
    if (width == 0.0f || height == 0.0f || depth == 0.0f) {
        Log::Error("Matrix4x4::Ortho: the view volume has no width, height or depth");
        return identity();
    }
    Matrix4x4 result = identity();
    result(0, 0) = 2.0f / width;
    result(1, 1) = 2.0f / height;
    result(2, 2) = 2.0f / depth;
    result(0, 3) = -(right + left) / width;
    result(1, 3) = -(top + bottom) / height;
    result(2, 3) = -(zFar + zNear) / depth;
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

float& Matrix4x4::operator()(int row, int column) {
    // A bad index is logged and replaced by 0, so access stays inside the array, but a write then
    // changes row or column 0. The const overload forwards here: reading m(5, 1) logs and returns
    // m(0, 1).
    if (!IsValidIndex(row)) {
        detail::LogBadIndex("Matrix4x4 row", row);
        row = 0;
    }
    if (!IsValidIndex(column)) {
        detail::LogBadIndex("Matrix4x4 column", column);
        column = 0;
    }
    return values[static_cast<std::size_t>(column * 4 + row)];
}

Vector4 Matrix4x4::GetColumn(int column) const {
    const Matrix4x4& m = *this;
    return {m(0, column), m(1, column), m(2, column), m(3, column)};
}

void Matrix4x4::SetColumn(int column, Vector4 value) {
    Matrix4x4& m = *this;
    for (int row = 0; row < 4; ++row) {
        m(row, column) = value[row];
    }
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 result = *this * Vector4::FromVector3(point, 1.0f);
    // A point at infinity has no finite image; keep its undivided coordinates.
    if (result.w == 0.0f) {
        return result.ToVector3();
    }
    return result.ToVector3() / result.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * vector.x + m(0, 1) * vector.y + m(0, 2) * vector.z,
            m(1, 0) * vector.x + m(1, 1) * vector.y + m(1, 2) * vector.z,
            m(2, 0) * vector.x + m(2, 1) * vector.y + m(2, 2) * vector.z};
}

float Matrix4x4::determinant() const {
    return ComputeMinors(*this).Determinant();
}

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& m = *this;
    const Minors k = ComputeMinors(m);
    const float det = k.Determinant();
    // Also true for a NaN determinant. A uniform scale enters the determinant cubed, 1e-9 for
    // 0.001, so a much larger limit would turn small but invertible transforms into zero.
    if (!(Mathf::Abs(det) > 1e-30f)) {
        return zero();
    }
    const float invDet = 1.0f / det;
    Matrix4x4 r;
    // Transposed cofactors divided by the determinant. Columns 0 and 1 of the result use the
    // minors of the bottom rows, columns 2 and 3 those of the top rows.
    r(0, 0) = (m(1, 1) * k.c5 - m(1, 2) * k.c4 + m(1, 3) * k.c3) * invDet;
    r(0, 1) = (-m(0, 1) * k.c5 + m(0, 2) * k.c4 - m(0, 3) * k.c3) * invDet;
    r(0, 2) = (m(3, 1) * k.s5 - m(3, 2) * k.s4 + m(3, 3) * k.s3) * invDet;
    r(0, 3) = (-m(2, 1) * k.s5 + m(2, 2) * k.s4 - m(2, 3) * k.s3) * invDet;
    r(1, 0) = (-m(1, 0) * k.c5 + m(1, 2) * k.c2 - m(1, 3) * k.c1) * invDet;
    r(1, 1) = (m(0, 0) * k.c5 - m(0, 2) * k.c2 + m(0, 3) * k.c1) * invDet;
    r(1, 2) = (-m(3, 0) * k.s5 + m(3, 2) * k.s2 - m(3, 3) * k.s1) * invDet;
    r(1, 3) = (m(2, 0) * k.s5 - m(2, 2) * k.s2 + m(2, 3) * k.s1) * invDet;
    r(2, 0) = (m(1, 0) * k.c4 - m(1, 1) * k.c2 + m(1, 3) * k.c0) * invDet;
    r(2, 1) = (-m(0, 0) * k.c4 + m(0, 1) * k.c2 - m(0, 3) * k.c0) * invDet;
    r(2, 2) = (m(3, 0) * k.s4 - m(3, 1) * k.s2 + m(3, 3) * k.s0) * invDet;
    r(2, 3) = (-m(2, 0) * k.s4 + m(2, 1) * k.s2 - m(2, 3) * k.s0) * invDet;
    r(3, 0) = (-m(1, 0) * k.c3 + m(1, 1) * k.c1 - m(1, 2) * k.c0) * invDet;
    r(3, 1) = (m(0, 0) * k.c3 - m(0, 1) * k.c1 + m(0, 2) * k.c0) * invDet;
    r(3, 2) = (-m(3, 0) * k.s3 + m(3, 1) * k.s1 - m(3, 2) * k.s0) * invDet;
    r(3, 3) = (m(2, 0) * k.s3 - m(2, 1) * k.s1 + m(2, 2) * k.s0) * invDet;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(column, row) = (*this)(row, column);
        }
    }
    return result;
}

Quaternion Matrix4x4::rotation() const {
    const Vector3 forward = GetColumn(2).ToVector3();
    const Vector3 up = GetColumn(1).ToVector3();
    // A collapsed axis gives no direction to look along; returning here also avoids the warning
    // LookRotation logs for a zero forward.
    if (forward.normalized() == Vector3::zero() || up.normalized() == Vector3::zero()) {
        return Quaternion::identity();
    }
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 right = GetColumn(0).ToVector3();
    const Vector3 up = GetColumn(1).ToVector3();
    const Vector3 forward = GetColumn(2).ToVector3();
    // The triple product has the sign of the 3x3 determinant, negative for a mirrored basis. The
    // flip is reported on x: an unrotated scale of (1, -1, 1) comes back as (-1, 1, 1), and
    // rotation() supplies the matching half turn about z.
    const float mirror = Mathf::Sign(Vector3::Dot(Vector3::Cross(right, up), forward));
    return {right.magnitude() * mirror, up.magnitude(), forward.magnitude()};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        // Column j of the product is a applied to column j of b, so b acts on a vector first.
        result.SetColumn(column, a * b.GetColumn(column));
    }
    return result;
}

Vector4 operator*(const Matrix4x4& matrix, Vector4 vector) {
    Vector4 result;
    for (int row = 0; row < 4; ++row) {
        result[row] = matrix(row, 0) * vector.x + matrix(row, 1) * vector.y +
                      matrix(row, 2) * vector.z + matrix(row, 3) * vector.w;
    }
    return result;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
        if (!(a.GetColumn(column) == b.GetColumn(column))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
