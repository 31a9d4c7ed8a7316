/*
 * Checks Matrix4x4 against results worked out separately with vector and quaternion arithmetic. A
 * shared table of transforms feeds the tests for building, inverting and decomposing a TRS matrix,
 * while the projection tests use hand-picked points whose images are known. Results that gather
 * rounding error go through two tolerance helpers, and the rest use EXPECT_EQ. Tests of rejected
 * input create a LogCapture before the bad calls, so that the messages those calls write can be
 * checked as well as the fallback values.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/math/Matrix4x4.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {
namespace {

struct Transform {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The rows run from the identity to a mirroring scale of -1 on x. No scale component is zero,
// because the inverse and decomposition tests need matrices that can be undone. One test also
// reads the row at index 2 directly, so reordering the table changes what it checks.
const Transform kTransforms[] = {
    {Vector3::zero(), Quaternion::identity(), Vector3::one()},
    {{1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 2, 2}},
    {{-5, 0, 9}, Quaternion::Euler(-80, 170, 10), {0.5f, 3, 1.5f}},
    {{0, 4, 0}, Quaternion::AngleAxis(90, Vector3::up()), {-1, 2, 1}},
};

// The comparison is strict, so a tolerance of 0 would reject even equal points.
bool Near(Vector3 a, Vector3 b, float tolerance) {
    return Vector3::Distance(a, b) < tolerance;
}

bool NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        if (Mathf::Abs(a.values[i] - b.values[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST(Matrix4x4Test, TrsActsAsScaleThenRotateThenTranslate) {
    const Vector3 point{0.5f, -2, 3};
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // The expected value is built without a matrix: scale, rotate, then translate. With scale
        // {2, 2, 2} the point {0.5, -2, 3} becomes {1, -4, 6} before it is turned.
        const Vector3 expected = t.rotation * Vector3::Scale(point, t.scale) + t.position;
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected, 1e-5f)) << testing::PrintToString(m);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected, 1e-5f));
        // MultiplyVector treats its input as a direction, so the expected value leaves the
        // translation out.
        EXPECT_TRUE(
            Near(m.MultiplyVector(point), t.rotation * Vector3::Scale(point, t.scale), 1e-5f));
    }
}

TEST(Matrix4x4Test, TrsTimesInverseIsIdentity) {
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // Multiplying in both orders shows that the inverse works from the left and from the
        // right.
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-5f))
            << testing::PrintToString(m * m.inverse());
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-5f));
    }
}

TEST(Matrix4x4Test, InverseHandlesProjectionsAndRefusesSingularMatrices) {
    // With a perspective factor the bottom row is no longer 0, 0, 0, 1, so an inverse that assumed
    // a plain TRS matrix would fail here.
    const Matrix4x4 projected = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) *
                                Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    EXPECT_TRUE(NearMatrix(projected * projected.inverse(), Matrix4x4::identity(), 1e-4f));
    const Vector3 point{0.3f, -0.2f, 5};
    // The point comes back only if MultiplyPoint divides by w on the way out and again on the way
    // back.
    EXPECT_TRUE(
        Near(projected.inverse().MultiplyPoint(projected.MultiplyPoint(point)), point, 1e-4f));

    // A y scale of 0 flattens space and leaves one column all zero, so the determinant is exactly
    // 0. The inverse is then the zero matrix, not the identity.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, DecomposesBackIntoItsTrs) {
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        EXPECT_EQ(m.GetPosition(), t.position);
        EXPECT_TRUE(Near(m.lossyScale(), t.scale, 1e-5f)) << testing::PrintToString(m.lossyScale());
        // The rebuilt matrix is compared, not the quaternion, because q and -q describe the same
        // rotation and give the same matrix.
        EXPECT_TRUE(
            NearMatrix(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m, 1e-5f));
    }
    // The uneven scale has to be divided out of the columns before a rotation can be read from
    // them.
    EXPECT_TRUE(SameRotation(Matrix4x4::TRS({}, kTransforms[2].rotation, {2, 3, 4}).rotation(),
                             kTransforms[2].rotation));
    EXPECT_EQ(Matrix4x4::zero().rotation(), Quaternion::identity());
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::identity(), Vector3::one());
    // Translation sits in column 3, which starts at index 3 * 4 = 12 when columns are stored one
    // after another.
    EXPECT_EQ(m.values[12], 7);
    EXPECT_EQ(m.values[13], 8);
    EXPECT_EQ(m.values[14], 9);
    EXPECT_EQ(m(0, 3), 7);
    EXPECT_EQ(m.GetColumn(3), (Vector4{7, 8, 9, 1}));

    m.SetColumn(1, {1, 2, 3, 4});
    // Arguments are row, then column: row 2 of column 1 holds the third value just set, and
    // transposing moves it to (1, 2).
    EXPECT_EQ(m(2, 1), 3);
    EXPECT_EQ(m.transpose()(1, 2), 3);
    EXPECT_EQ(m.transpose().transpose(), m);
}

TEST(Matrix4x4Test, ProductAppliesTheRightHandSideFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({0, 3, 0}, Quaternion::Euler(45, 0, 0), {1, 1, 3});
    const Vector3 point{1, 2, 3};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(point), a.MultiplyPoint(b.MultiplyPoint(point)), 1e-5f));
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoClipSpace) {
    const float nearPlane = 0.5f;
    const float farPlane = 50.0f;
    // A 90 degree vertical field makes the half height equal to the distance, since tan 45 is 1,
    // and the aspect of 2 doubles the half width. At the far plane of 50 the right edge is
    // therefore x = 100, and depth runs from -1 at the near plane to 1 at the far one.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, nearPlane, farPlane);
    struct Case {
        Vector3 view, ndc;
    };
    const Case cases[] = {
        {{0, 0, nearPlane}, {0, 0, -1}},
        {{0, 0, farPlane}, {0, 0, 1}},
        {{0, nearPlane, nearPlane}, {0, 1, -1}},
        {{2 * farPlane, -farPlane, farPlane}, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 1e-4f))
            << testing::PrintToString(c.view) << " -> "
            << testing::PrintToString(p.MultiplyPoint(c.view));
    }
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_EQ(o.MultiplyPoint({-4, -2, 1}), (Vector3{-1, -1, -1}));
    EXPECT_EQ(o.MultiplyPoint({4, 2, 11}), (Vector3{1, 1, 1}));
    // The middle of the depth range, (1 + 11) / 2 = 6, lands on 0.
    EXPECT_EQ(o.MultiplyPoint({0, 0, 6}), Vector3::zero());
}

TEST(Matrix4x4Test, BadProjectionsAreLoggedAndGiveTheIdentity) {
    LogCapture log;
    // The rejected inputs are a zero field of view, equal near and far planes, a zero aspect, and
    // equal left and right edges. The four calls together must write exactly four lines.
    EXPECT_EQ(Matrix4x4::Perspective(0, 1, 0.1f, 10), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Perspective(60, 1, 1, 1), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Perspective(60, 0, 0.1f, 10), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::identity());
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingItsTarget) {
    const Vector3 eye{0, 5, -10};
    const Vector3 target{0, 0, 0};
    const Matrix4x4 placed = Matrix4x4::LookAt(eye, target);
    const float distance = Vector3::Distance(eye, target);
    // LookAt gives the pose of an object, not a view matrix: going forward by the distance in
    // local space arrives at the target. The inverse takes the target back to a point straight
    // ahead.
    EXPECT_EQ(placed.MultiplyPoint(Vector3::forward() * distance), target);
    EXPECT_GT(placed.MultiplyVector(Vector3::up()).y, 0);
    EXPECT_TRUE(Near(placed.inverse().MultiplyPoint(target), {0, 0, distance}, 1e-5f));
}

TEST(Matrix4x4Test, BadElementIndexIsLogged) {
    LogCapture log;
    const Matrix4x4 m = Matrix4x4::identity();
    // Without a range check, row 4 of column 0 would be index 4 in column-major storage, which is
    // element (0, 1) and holds 0. The expected 1 shows that this neighbour is not read.
    EXPECT_EQ(m(4, 0), 1);
    EXPECT_TRUE(log.ContainsPart("Matrix4x4 row index 4"));
}

}  // namespace
}  // namespace engine
