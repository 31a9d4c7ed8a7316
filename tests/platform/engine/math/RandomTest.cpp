/*
 * Checks RandomSource and the shared Random front end on repeatability, range limits and geometric
 * draws. The sources are built from fixed seeds, so the statistical checks see the same numbers on
 * each run and do not fail by chance. Draws advance a source, which is why tests that compare
 * sequences use separate sources or reseed first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/engine/math/Random.h"

namespace engine {
namespace {

constexpr int kDraws = 2000;

// Takes the source by reference, so the 16 draws move the caller's source on. A second call
// continues the sequence and does not repeat it.
std::vector<std::uint32_t> Sequence(RandomSource& source) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 16; ++i) {
        values.push_back(source.NextUInt());
    }
    return values;
}

// Pinned so a change to the generator, which would change every seeded level, is noticed.
TEST(RandomTest, SeedFortyTwoGivesTheKnownSequence) {
    RandomSource source(42);
    const std::uint32_t expected[] = {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6, 0xa66be2a9};
    for (const std::uint32_t value : expected) {
        EXPECT_EQ(source.NextUInt(), value);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    RandomSource a(7);
    RandomSource b(7);
    RandomSource other(8);
    const std::vector<std::uint32_t> first = Sequence(a);
    EXPECT_EQ(first, Sequence(b));
    EXPECT_NE(first, Sequence(other));
    // The source has already given 16 values, so matching the first run again shows that InitState
    // resets the whole state.
    a.InitState(7);
    EXPECT_EQ(Sequence(a), first);
}

TEST(RandomTest, SharedSourceFollowsInitState) {
    RandomSource reference(99);
    // The shared source is global state, so the test seeds it before relying on what it yields.
    Random::InitState(99);
    EXPECT_EQ(Sequence(Random::Source()), Sequence(reference));
    Random::InitState(5);
    RandomSource five(5);
    EXPECT_EQ(Random::Range(0, 1000), five.Range(0, 1000));
    // This matches only if both Range calls used up the same number of draws before it.
    EXPECT_EQ(Random::value(), five.value());
}

TEST(RandomTest, IntRangeCoversEveryValueAndNeverTheMaximum) {
    RandomSource source(1);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int value = source.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // A range one wide has a single possible value, as the maximum is excluded.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(source.Range(10, 11), 10);
    }
}

TEST(RandomTest, EmptyIntRangeReturnsTheMinimum) {
    RandomSource source(2);
    EXPECT_EQ(source.Range(5, 5), 5);
    // A reversed integer range gives its first argument back. The bounds are not swapped.
    EXPECT_EQ(source.Range(5, -3), 5);
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The width of this range is 2^32 - 1, which does not fit in an int, so it has to be computed
    // in a wider or unsigned type.
    for (int i = 0; i < 100; ++i) {
        EXPECT_LT(source.Range(kMin, kMax), kMax);
    }
}

TEST(RandomTest, FloatRangeReachesBothEnds) {
    struct Case {
        float min, max;
    };
    // Float ranges may run backwards: for {2, -1}, all bits clear gives 2 and all bits set gives
    // -1.
    const Case cases[] = {{0, 1}, {0.1f, 0.3f}, {-5, 7.3f}, {2, -1}, {1e-3f, 1e6f}};
    for (const Case& c : cases) {
        EXPECT_EQ(RandomSource::RangeFromBits(0, c.min, c.max), c.min);
        EXPECT_EQ(RandomSource::RangeFromBits(0xFFFFFFFFu, c.min, c.max), c.max);
        // Setting just the lowest eight bits still gives the minimum exactly.
        EXPECT_EQ(RandomSource::RangeFromBits(0xFFu, c.min, c.max), c.min);
    }
    RandomSource source(3);
    for (int i = 0; i < kDraws; ++i) {
        const float value = source.Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
    }
}

TEST(RandomTest, FloatRangeOverTwoNeighbouringFloatsGivesBoth) {
    const float low = 1.0f;
    // No float lies between these two, so a draw must round to one or the other, and 200 draws
    // have to show both.
    const float high = std::nextafter(1.0f, 2.0f);
    RandomSource source(4);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(source.Range(low, high));
    }
    EXPECT_EQ(seen, (std::set<float>{low, high}));
}

TEST(RandomTest, GeometricDrawsStayInShape) {
    RandomSource source(5);
    std::set<int> octants;
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_LE(source.insideUnitCircle().sqrMagnitude(), 1.0f);
        const Vector3 inside = source.insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        // Numbers the octant by the signs of the axes: positive x adds 1, y adds 2 and z adds 4,
        // so x and z positive gives 5. Seeing all eight numbers shows that the points are not
        // confined to one side.
        octants.insert((inside.x > 0 ? 1 : 0) + (inside.y > 0 ? 2 : 0) + (inside.z > 0 ? 4 : 0));
        ASSERT_NEAR(source.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = source.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(octants.size(), 8u);
}

}  // namespace
}  // namespace engine
