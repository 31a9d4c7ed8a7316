/*
 * Checks Vector2 and Vector3: tolerant equality, products, angles, movement towards a target,
 * projections and indexing. Expected values come from simple triangles and axis turns, and signed
 * angles are also checked by turning a vector with Quaternion::AngleAxis. Since EXPECT_EQ on
 * vectors allows a small error, it can be used on computed results, and the first test fixes how
 * large that error may be.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {
namespace {

// The sine and cosine of 45 degrees, which are the components of a unit vector halfway between two
// axes.
const float kHalfRoot2 = std::sqrt(0.5f);

TEST(VectorTest, EqualityToleratesRoundingOnly) {
    // The limit lies between the two offsets: a difference of 5e-6 is equal and one of 2e-5 is
    // not.
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1, 2, 3 + 5e-6f}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1, 2, 3 + 2e-5f}));
    EXPECT_EQ((Vector2{1, 2}), (Vector2{1 + 5e-6f, 2}));
    EXPECT_NE((Vector2{1, 2}), (Vector2{1, 2.001f}));
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // Swapping the operands flips the sign of the result.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(VectorTest, AngleBetweenVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // All vectors here have z = 0, so the Vector2 version can be held to the same answers. A zero
    // vector gives 0 degrees. The last case is a very small angle, where taking the arc cosine of
    // a float close to 1 would lose too many digits.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90},       {Vector3::right(), Vector3::left() * 3, 180},
        {Vector3::right() * 2, Vector3::right(), 0}, {{1, 1, 0}, Vector3::right(), 45},
        {Vector3::zero(), Vector3::up(), 0},         {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-4f) << testing::PrintToString(c.to);
        EXPECT_NEAR(Vector2::Angle(c.from.ToVector2(), c.to.ToVector2()), c.degrees, 1e-3f)
            << testing::PrintToString(c.to);
    }
}

TEST(VectorTest, SignedAngleMatchesAngleAxisTurns) {
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    const Vector3 from{1, 0, 2};
    const Vector3 to{-1, 3, 0.5f};
    const Vector3 axis = Vector3::Cross(from, to);
    // Turning about the reversed axis reverses the sign of the angle, so both spins must bring
    // from onto the direction of to. The lengths differ, hence the normalized comparison.
    for (const Vector3 spin : {axis, -axis}) {
        const float degrees = Vector3::SignedAngle(from, to, spin);
        EXPECT_EQ((Quaternion::AngleAxis(degrees, spin) * from).normalized(), to.normalized());
    }
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(VectorTest, MoveTowardsNeverOvershoots) {
    const Vector3 target{3, 4, 0};
    // The target is 5 away, so a step of 2 covers 2/5 of each component: 3 * 0.4 = 1.2 and 4 * 0.4
    // = 1.6.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 2), (Vector3{1.2f, 1.6f, 0}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 5), target);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 50), target);
    // The distance is zero here, so dividing by it to get a direction would give NaN.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), {3, 4}, 2), (Vector2{1.2f, 1.6f}));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), {3, 4}, 9), (Vector2{3, 4}));
}

TEST(VectorTest, SlerpTurnsDirectionAndBlendsLength) {
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f),
              (Vector3{kHalfRoot2, 0, kHalfRoot2}));
    // Direction and length blend separately: halfway round the quarter turn, with length (2 + 4) /
    // 2 = 3.
    EXPECT_EQ(Vector3::Slerp(Vector3::right() * 2, Vector3::forward() * 4, 0.5f),
              (Vector3{kHalfRoot2, 0, kHalfRoot2} * 3));
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2), Vector3::forward());
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::forward(), -1), Vector3::right());

    // Opposite vectors do not define a plane to turn in, so any perpendicular direction is
    // accepted as long as the length stays 1.
    const Vector3 halfway = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(halfway.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::right()), 0, 1e-5f);
}

TEST(VectorTest, RotateTowardsLimitsTurnAndLength) {
    const Vector3 turned =
        Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3, Mathf::PI / 4, 1);
    // The turn is limited to 45 of the 90 degrees and the length to a gain of 1, so the result
    // lies halfway round with length 2.
    EXPECT_EQ(turned, (Vector3{kHalfRoot2, 0, kHalfRoot2} * 2));
    EXPECT_EQ(Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3, 10, 10),
              Vector3::forward() * 3);
    // A negative limit turns away from the target and stops at the direction opposite to it, even
    // though 10 radians would go much further.
    const Vector3 away = Vector3::RotateTowards(Vector3::right(), Vector3::forward(), -10, 0);
    EXPECT_EQ(away, Vector3::back());
}

TEST(VectorTest, ProjectionsAndReflection) {
    // The length of the axis must not matter, hence the factor of 5. Projecting on a zero vector
    // gives zero.
    EXPECT_EQ(Vector3::Project({3, 4, 0}, Vector3::right() * 5), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 0}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 0}, Vector3::up() * 2), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), (Vector3{1, 1, 0}));
}

TEST(VectorTest, LengthHelpers) {
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5), (Vector3{0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 6), (Vector3{0, 3, 4}));
    EXPECT_EQ((Vector3{0, 3, 4}).normalized(), (Vector3{0, 0.6f, 0.8f}));
    // A vector this short is treated as having no direction, so it normalizes to zero and not to
    // length 1.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), (Vector2{3, 4}));
    EXPECT_EQ((Vector2{1e-6f, 0}).normalized(), Vector2::zero());
}

TEST(VectorTest, SmoothDampSettlesWithoutPassingTheTarget) {
    const Vector3 target{4, -2, 1};
    Vector3 position;
    Vector3 velocity;
    for (int frame = 0; frame < 120; ++frame) {
        // The velocity is passed by reference and carries over between frames. It has to be the
        // same variable throughout the loop.
        position =
            Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1 / 60.0f);
        // The product is negative before the plane through the target and positive beyond it, so
        // any overshoot fails on the frame where it happens.
        ASSERT_LE(Vector3::Dot(position - target, target), 0.0f);
    }
    EXPECT_LT(Vector3::Distance(position, target), 0.01f);
}

TEST(VectorTest, IndexerReachesEachComponentAndLogsBadIndices) {
    Vector3 v{1, 2, 3};
    // The indexer can be written through: 1 + 2 + 7 = 10.
    v[2] = 7;
    EXPECT_EQ(v[0] + v[1] + v.z, 10);

    LogCapture log;
    // A bad index falls back to the first component and logs the index it was given, whether too
    // large or negative.
    EXPECT_EQ(v[3], 1);
    EXPECT_EQ((Vector2{5, 6})[-1], 5);
    EXPECT_TRUE(log.ContainsPart("Vector3 index 3"));
    EXPECT_TRUE(log.ContainsPart("Vector2 index -1"));
}

}  // namespace
}  // namespace engine
