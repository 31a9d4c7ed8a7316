/*
 * Fixes the edge behaviour of the scalar math helpers: rounding ties, saturation, clamping, angle
 * wrapping and smoothing over time. Tests with many inputs keep them in a table next to the
 * expected results and print the input on failure. SmoothDamp carries its speed from frame to
 * frame in a variable the caller passes in, so its tests check that variable's effect too.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where rounding halves away
    // from zero would give 1 and 3.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},       {3.5f, 4},  {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {0.49f, 0},      {0.51f, 1}, {-0.51f, -1},
                          {2.0f, 2},   {-3.0f, -3}, {1e7f, 10000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Casting a float outside the int range is undefined behaviour in C++, so the helpers have to
    // limit the value first. NaN has no nearest int and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), kMax);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), kMin);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), kMax);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), kMin);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, ClampAndInverseLerpEdges) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);

    struct Case {
        float a, b, value, expected;
    };
    // The ends may be reversed: from 10 to 0, the value 2.5 lies 7.5 / 10 of the way. Equal ends
    // would divide by zero and give 0 for any value.
    const Case cases[] = {{0, 10, 2.5f, 0.25f}, {0, 10, -5, 0}, {0, 10, 15, 1},
                          {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0},   {3, 3, 100, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected)
            << c.a << ".." << c.b << " at " << c.value;
    }
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
}

TEST(MathfTest, MoveTowardsStopsOnTheTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step is a magnitude and works in both directions, so 10 towards 0 by 3 gives 7. A step
    // larger than the gap lands on the target.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 2, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    // 10 - 350 is -340, and one full turn more makes it 20. An exact half turn comes out as +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, -720 + 45), 45);
    // The result is not wrapped: half of the 20 degree gap added to 350 gives 360, not 0. With
    // factor 3 the clamp to 1 gives 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 3), 370);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The step exceeds the gap of 20, so the target itself comes back as 10 and not as 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps negatives upwards, so -1 with length 3 gives 2, where fmod would give -1.
    // PingPong has a period of twice the length: 4 is on the way back at 2, and 6 is at 0 again.
    const Case cases[] = {{1, 3, 1, 1}, {4, 3, 1, 2}, {7, 3, 1, 1}, {-1, 3, 2, 1}, {6, 3, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    // A zero length gives 0 instead of the NaN a division by zero could produce.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0);
}

TEST(MathfTest, SmoothStepEasesAndClamps) {
    EXPECT_EQ(Mathf::SmoothStep(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 0.5f), 3);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_EQ(Mathf::SmoothStep(2, 4, 2), 4);
}

TEST(MathfTest, SmoothDampSettlesOnTheTargetWithoutPassingIt) {
    float position = 0.0f;
    float velocity = 0.0f;
    // 120 frames of 1/60 second make 2 seconds, more than six times the smoothing time of 0.3. The
    // velocity must live outside the loop, as each call continues from the last one.
    for (int frame = 0; frame < 120; ++frame) {
        const float previous = position;
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, 1 / 60.0f);
        ASSERT_GE(position, previous);
        ASSERT_LE(position, 10.0f);
    }
    EXPECT_NEAR(position, 10.0f, 0.01f);

    float limitedVelocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, limitedVelocity, 0.5f, 2.0f, 0.1f);
    EXPECT_GT(limited, 0.0f);
    // A top speed of 2 over 0.1 seconds allows a move of at most 0.2, however far the target is.
    EXPECT_LE(limited, 2.0f * 0.1f);
}

TEST(MathfTest, SmoothDampIgnoresFramesWithoutTime) {
    float velocity = 3.0f;
    // With no elapsed time both the position and the stored speed stay as they were, so a paused
    // frame does not disturb the motion that follows.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfTest, ApproximatelyIsRelative) {
    // The tolerance grows with the values: 0.5 is accepted at a million, while 0.0001 is too much
    // at 1. Near zero it is so small that even 1e-30 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    // Zero gives 1, unlike sign functions that return 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

}  // namespace
}  // namespace engine
