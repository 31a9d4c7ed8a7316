/*
 * Checks that Ray normalizes its direction, and that Plane measures signed distances and reports
 * where a ray meets it. Since directions have unit length, the values along a ray are real
 * distances.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Ray.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {
namespace {

TEST(RayTest, DirectionIsNormalised) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(ray.direction(), Vector3::forward());
    EXPECT_EQ(ray.GetPoint(3), (Vector3{1, 0, 3}));
}

TEST(PlaneTest, DistanceIsSignedByTheNormal) {
    // The normal is given with length 4 and stored with length 1. For a plane at y = 2 the stored
    // distance is -2, so a point at y = 5 measures 5 - 2 = 3.
    const Plane ground(Vector3::up() * 4, Vector3{7, 2, -3});
    EXPECT_EQ(ground.normal(), Vector3::up());
    EXPECT_FLOAT_EQ(ground.distance(), -2);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 5, 0}), 3);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, -1, 0}), -3);
    EXPECT_TRUE(ground.GetSide({0, 5, 0}));
    EXPECT_FALSE(ground.GetSide({0, -1, 0}));
}

TEST(PlaneTest, RaycastReportsHitsAheadOnly) {
    const Plane ground(Vector3::up(), 0.0f);
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // A plane behind the ray is a miss, yet enter still gets the negative distance, -2. A parallel
    // ray gives 0.
    const Case cases[] = {
        {Ray({0, 10, 0}, {0, -2, 0}), true, 10},
        {Ray({0, 3, 0}, {0, -1, 1}), true, 3 * std::sqrt(2.0f)},
        {Ray({0, -2, 0}, {0, -1, 0}), false, -2},
        {Ray({0, 1, 0}, {1, 0, 0}), false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a Raycast that left enter untouched would be
        // noticed.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << testing::PrintToString(c.ray.direction());
        EXPECT_FLOAT_EQ(enter, c.enter) << testing::PrintToString(c.ray.direction());
    }
}

}  // namespace
}  // namespace engine
