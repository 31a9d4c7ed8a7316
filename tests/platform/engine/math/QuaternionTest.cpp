/*
 * Checks how Quaternion builds, combines, interpolates and reads back rotations. The tests fix the
 * handedness and the Euler order first with axis turns that can be followed by hand, then compare
 * the other operations with AngleAxis or with rotated vectors. Because q and -q are the same
 * rotation but do not compare equal, results that may come out with either sign go through
 * SameRotation, while EXPECT_EQ also pins the sign. Degenerate input, such as a zero direction or
 * opposite vectors, has its own cases.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "platform/engine/math/Quaternion.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {
namespace {

// Flips the sign of all four components, which leaves the rotation unchanged. The tests use it to
// see which operations care about the sign.
constexpr Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuaternionTest, TurnsFollowTheLeftHandedConventions) {
    struct Case {
        Quaternion rotation;
        Vector3 input, expected;
    };
    // The last rows tell the order apart. For Euler(90, 0, 90), z first takes right to up, and x
    // then takes up to forward. With x first, right would stay put and z would leave it at up.
    const Case cases[] = {
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
        // z turns first, then x, then y.
        {Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down()},
        {Quaternion::Euler(0, 90, 90), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rotation * c.input, c.expected) << testing::PrintToString(c.rotation);
    }
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 angles[] = {{10, 20, 30}, {-75, 140, 5}, {90, 45, -60}, {200, -30, 330}};
    for (const Vector3 a : angles) {
        // A product applies its right-hand factor first, so this reads from the bottom: roll about
        // z, pitch about x, yaw about y.
        const Quaternion expected = Quaternion::AngleAxis(a.y, Vector3::up()) *
                                    Quaternion::AngleAxis(a.x, Vector3::right()) *
                                    Quaternion::AngleAxis(a.z, Vector3::forward());
        // Angles such as 200 or 330 can give either sign of the quaternion, so plain equality
        // would be too strict.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a), expected)) << testing::PrintToString(a);
    }
}

TEST(QuaternionTest, EulerAnglesComeBackInRange) {
    struct Case {
        Vector3 input, expected;
    };
    // Angles come back in the range from 0 up to 360, so -30 becomes 330 and 750 becomes 30. A
    // pitch of 180 is returned as its equivalent, a yaw and a roll of 180 with no pitch.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{10, 720 + 30, -10}, {10, 30, 350}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        {{-89.5f, 10, 20}, {270.5f, 10, 20}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
        EXPECT_NEAR(angles.x, c.expected.x, 0.01f) << testing::PrintToString(c.input);
        EXPECT_NEAR(angles.y, c.expected.y, 0.01f) << testing::PrintToString(c.input);
        EXPECT_NEAR(angles.z, c.expected.z, 0.01f) << testing::PrintToString(c.input);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripIncludingGimbalLock) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so many triples describe one
    // rotation: {90, 30, 40} is the same as {90, -10, 0}. That is why the test compares the
    // rotations and not the angles.
    const Vector3 inputs[] = {{0, 0, 0},       {30, 45, 60},    {-30, 200, 10},   {179, -179, 179},
                              {90, 0, 0},      {90, 30, 40},    {-90, 30, 40},    {270, 100, 0},
                              {89.99f, 10, 5}, {90.01f, 10, 5}, {-89.99f, 10, 5}, {45, 0, 180},
                              {0, 0, -0.001f}, {360, 360, 360}};
    for (const Vector3 input : inputs) {
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 angles = q.eulerAngles();
        for (const float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f) << testing::PrintToString(input);
            // The upper bound is exclusive. An input of 360 has to wrap to 0, and a slightly
            // negative angle must not be rounded up to 360.
            EXPECT_LT(a, 360.0f) << testing::PrintToString(input);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q))
            << testing::PrintToString(input) << " came back as " << testing::PrintToString(angles);
    }
}

TEST(QuaternionTest, LookRotationAimsForwardAndKeepsUpUpright) {
    // The last direction is almost straight down but not quite, so an upright up vector still
    // exists, though its y is small.
    const Vector3 directions[] = {
        Vector3::forward(), Vector3::right(), {1, 1, 1}, Vector3::back(), {0, -3, 0.01f}};
    for (const Vector3 direction : directions) {
        const Quaternion look = Quaternion::LookRotation(direction);
        const Vector3 up = look * Vector3::up();
        // The result is unit length, so it is compared with the normalized direction.
        EXPECT_EQ(look * Vector3::forward(), direction.normalized())
            << testing::PrintToString(direction);
        EXPECT_NEAR(Vector3::Dot(up, direction.normalized()), 0, 1e-5f);
        EXPECT_GT(up.y, 0.0f) << testing::PrintToString(direction);
        // A horizontal right axis means that the view has no roll.
        EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), Vector3::up()), 0, 1e-5f);
    }
    // The second argument chooses the up direction: looking forward with up set to the right rolls
    // the view by a quarter turn.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_EQ(rolled * Vector3::up(), Vector3::right());
    // Straight down is parallel to the usual up vector, so no upright roll is defined. Only the
    // aim is checked.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
}

TEST(QuaternionTest, LookRotationOfNothingLogsAndGivesTheIdentity) {
    LogCapture log;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(log.ContainsPart("LookRotation"));
}

TEST(QuaternionTest, FromToRotationMapsOneDirectionOntoTheOther) {
    // The pairs include vectors of unequal length, which must not matter, and opposite vectors,
    // where infinitely many axes would do and one has to be picked. The last pair already points
    // the same way.
    const Vector3 pairs[][2] = {{Vector3::right(), Vector3::up()},
                                {{1, 2, 3}, {-2, 0.5f, 1}},
                                {Vector3::forward(), Vector3::back()},
                                {Vector3::right(), Vector3::left() * 5},
                                {Vector3::up(), Vector3::up() * 2}};
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        EXPECT_EQ(q * pair[0].normalized(), pair[1].normalized())
            << testing::PrintToString(pair[1]);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
    }
}

TEST(QuaternionTest, SlerpTakesTheShortestArc) {
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion eighth = Quaternion::AngleAxis(45, Vector3::up());
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), quarter, 0.5f), eighth);
    // Negated(quarter) is the same turn, yet blending towards it without flipping a sign would
    // take the long way round, 270 degrees, and reach 135 degrees the opposite way at the
    // midpoint.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::identity(), Negated(quarter), 0.5f), eighth));
    // Slerp limits t to 1, so 3 stops at the end, while SlerpUnclamped carries on: twice 90
    // degrees is 180.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), quarter, 3), quarter);
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), quarter, 2),
                             Quaternion::AngleAxis(180, Vector3::up())));
    // A straight blend of two unit quaternions is shorter than 1, so Lerp has to normalize. At t =
    // 0.5 symmetry makes the result match Slerp.
    const Quaternion lerped = Quaternion::Lerp(Quaternion::identity(), quarter, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1, 1e-6f);
    EXPECT_EQ(lerped, eighth);
}

TEST(QuaternionTest, RotateTowardsStepsByDegrees) {
    const Quaternion target = Quaternion::AngleAxis(90, Vector3::right());
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
              Quaternion::AngleAxis(30, Vector3::right()));
    // A step of 120 is larger than the 90 degrees left, so it stops at the target. In the next
    // check no angle is left, and the result must still be the target.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), target, 120), target);
    EXPECT_EQ(Quaternion::RotateTowards(target, target, 5), target);
}

TEST(QuaternionTest, AngleAndInverse) {
    const Quaternion q = Quaternion::Euler(20, -130, 75);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, {1, 1, 0})), 90,
                1e-3f);
    EXPECT_NEAR(Quaternion::Angle(q, Negated(q)), 0, 1e-3f);
    // A turn of 250 degrees is 110 the other way round, and Angle reports the shorter one.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(250, Vector3::up())), 110, 1e-3f);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    const Vector3 point{3, -1, 2};
    EXPECT_EQ(Quaternion::Inverse(q) * (q * point), point);
}

TEST(QuaternionTest, ProductAppliesTheRightHandSideFirst) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    // Here b takes forward to down, and a, turning about up, leaves down alone. Swapped, a takes
    // forward to right, and b, turning about right, leaves that alone.
    EXPECT_EQ((a * b) * Vector3::forward(), a * (b * Vector3::forward()));
    EXPECT_EQ((a * b) * Vector3::forward(), Vector3::down());
    EXPECT_EQ((b * a) * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, ToAngleAxisUndoesAngleAxis) {
    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(120, {1, 1, 0}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120, 1e-3f);
    // The axis went in with length sqrt(2) and comes back normalized.
    EXPECT_EQ(axis, (Vector3{1, 1, 0}).normalized());
    // The identity turns about no axis in particular, so right is reported. The variables still
    // hold the earlier result, so this also shows that both are overwritten.
    Quaternion::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(axis, Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, EqualityIsApproximateAndSignSensitive) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // A change of one part in a million counts as rounding, while one degree of roll does not.
    EXPECT_EQ(q, (Quaternion{q.x * 1.000001f, q.y, q.z, q.w}));
    EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
    // Like the engines, the same rotation written as -q does not compare equal.
    EXPECT_NE(q, Negated(q));
}

}  // namespace
}  // namespace engine
