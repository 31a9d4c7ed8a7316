/*
 * Pins down the edge rules of the axis-aligned box and the 2D rectangle. The box, built from a
 * centre and full size or from two corners, counts its faces as inside and as touching. The
 * rectangle, built from its minimum corner and size, leaves out its maximum edges, so neighbours
 * sharing an edge do not overlap.
 */
#include <gtest/gtest.h>

#include "platform/engine/math/Bounds.h"
#include "tests/platform/engine/math/MathPrinting.h"

namespace engine {
namespace {

TEST(BoundsTest, CornersAndContainmentIncludeTheFaces) {
    // The second argument is the full size, not the half-size: centre 1 with size 2 spans 0 to 2
    // on x.
    const Bounds box({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(box.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(box.max(), (Vector3{2, 4, 6}));
    EXPECT_EQ(box.size(), (Vector3{2, 4, 6}));
    EXPECT_TRUE(box.Contains({0, 0, 0}));
    EXPECT_TRUE(box.Contains({2, 4, 6}));
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_FALSE(box.Contains({2.01f, 1, 1}));
    EXPECT_FALSE(box.Contains({1, 1, -0.01f}));
}

TEST(BoundsTest, EncapsulateGrowsToFit) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    // Only the maximum x moves, from 1 to 3; the other faces stay, so the centre shifts to x = 1.
    box.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(box.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(box.max(), (Vector3{3, 1, 1}));
    box.Encapsulate(Vector3{0, 0, 0});
    EXPECT_EQ(box.max(), (Vector3{3, 1, 1}));
    // This box spans 4.5 to 5.5 on y and lies within the current x and z ranges, so only the
    // maximum y grows.
    box.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(box.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(box.max(), (Vector3{3, 5.5f, 1}));
}

TEST(BoundsTest, IntersectsCountsTouchingFaces) {
    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({0.5f, 0.5f, 0.5f}, {2, 2, 2})));
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({1, 0, 0}, {2, 1, 1})));
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({-1, -1, -1}, {3, 3, 3})));
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({1.1f, 0, 0}, {2, 1, 1})));
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({0, 0, -3}, {1, 1, -0.5f})));
}

TEST(BoundsTest, ClosestPointAndDistance) {
    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(box.ClosestPoint({1, 1, 1}), (Vector3{1, 1, 1}));
    // Each axis is clamped on its own: 5 becomes 2, 1 stays, and -3 becomes 0.
    EXPECT_EQ(box.ClosestPoint({5, 1, -3}), (Vector3{2, 1, 0}));
    EXPECT_EQ(box.SqrDistance({1, 1, 1}), 0);
    // The gaps are 3 on x and 4 on z, so the squared distance is 9 + 16.
    EXPECT_FLOAT_EQ(box.SqrDistance({5, 1, -4}), 25);
}

TEST(RectTest, MinEdgesAreInsideAndMaxEdgesAreNot) {
    const Rect rect{1, 2, 4, 3};
    // The last two values are width and height: 1 + 4 and 2 + 3.
    EXPECT_EQ(rect.max(), (Vector2{5, 5}));
    EXPECT_EQ(rect.center(), (Vector2{3, 3.5f}));
    EXPECT_TRUE(rect.Contains({1, 2}));
    EXPECT_TRUE(rect.Contains({4.99f, 4.99f}));
    EXPECT_FALSE(rect.Contains({5, 3}));
    EXPECT_FALSE(rect.Contains({3, 5}));
    EXPECT_FALSE(rect.Contains({0.99f, 3}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), rect);
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect rect{0, 0, 2, 2};
    EXPECT_TRUE(rect.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(rect.Overlaps({-1, -1, 4, 4}));
    // These touch along x = 2 but share no area, which does not count here, unlike for the box.
    EXPECT_FALSE(rect.Overlaps({2, 0, 2, 2}));
    EXPECT_FALSE(rect.Overlaps({0, -2, 2, 2}));
    EXPECT_FALSE(rect.Overlaps({5, 5, 1, 1}));
}

}  // namespace
}  // namespace engine
