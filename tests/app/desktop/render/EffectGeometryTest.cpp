/*
 * Checks the triangles built for lines and projector beams by reading back vertex positions and
 * colours, with no GL context needed. Both builders append to an EffectMesh, six vertices for each
 * quad, so the tests pick corners by their index within a quad. A line is tried open and closed
 * against a fixed camera, and a projector is pointed straight down so that its corners can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/render/EffectGeometry.h"

using engine::Color;
using engine::Vector3;

namespace {

Vector3 PositionOf(const desktop::EffectVertex& vertex) {
    return {vertex.position[0], vertex.position[1], vertex.position[2]};
}

// Only the eye is moved; the other members keep the defaults of ViewMatrices.
desktop::ViewMatrices LookingAlongZFrom(Vector3 eye) {
    desktop::ViewMatrices view;
    view.eye = eye;
    return view;
}

TEST(AppendLine, SegmentsFaceTheCameraWithWidthsAndColoursRunningAlongTheLine) {
    const desktop::ViewMatrices view = LookingAlongZFrom({0, 0, -10});
    // Three points make two segments when open, 12 vertices, and three when closed, 18 vertices.
    const std::vector<Vector3> points = {{-2, 0, 0}, {0, 0, 0}, {2, 1, 0}};
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "open");
        desktop::EffectMesh mesh;
        desktop::AppendLine(mesh, points, loop, 0.4F, 0.0F, Color::red(), Color::blue(), view);
        ASSERT_EQ(mesh.size(), (loop ? 3U : 2U) * 6U);
        // First quad: corners 0 and 5 straddle the first point, at the start width.
        const Vector3 across = PositionOf(mesh[5]) - PositionOf(mesh[0]);
        EXPECT_NEAR(across.magnitude(), 0.4F, 1e-5F);
        EXPECT_NEAR(Vector3::Dot(across, view.eye - (points[0] + points[1]) * 0.5F), 0.0F, 1e-4F)
            << "the width lies across the view, not along it";
        EXPECT_NEAR(Vector3::Dot(across, points[1] - points[0]), 0.0F, 1e-5F);
        EXPECT_FLOAT_EQ(mesh[0].color[0], 1.0F);
        // The last segment ends at the last point (or back at the first) with the end colour.
        const desktop::EffectVertex& end = mesh[mesh.size() - 5];
        EXPECT_NEAR((PositionOf(end) - (loop ? points[0] : points[2])).magnitude(), 0.0F, 1e-5F);
        EXPECT_FLOAT_EQ(end.color[2], 1.0F);
    }
    desktop::EffectMesh single;
    // A single point has no direction to build a segment from, so the mesh must stay empty.
    desktop::AppendLine(single, {{1, 1, 1}}, false, 1.0F, 1.0F, Color::white(), Color::white(),
                        view);
    EXPECT_TRUE(single.empty()) << "one point is no line";
}

TEST(AppendProjectorCone, SidesRunFromTheNearRectangleToTheFarOneAlongTheProjector) {
    const desktop::ProjectorShape shape{
        engine::Matrix4x4::TRS({0, 3, 0}, engine::Quaternion::Euler({90, 0, 0}), Vector3::one()),
        60.0F,
        1.0F,
        0.5F,
        8.0F,
        false,
        1.0F};
    desktop::EffectMesh mesh;
    desktop::AppendProjectorCone(mesh, shape, Color{1, 1, 0, 0.5F});
    // Looking straight down from 3 m with an 8 m reach, it lights a patch of the ground first.
    ASSERT_EQ(mesh.size(), 6U + 24U);
    // Half of the 60 degree angle at 3 m: 3 * tan(30) is about 1.73 m from the centre to each
    // edge.
    const float groundHalf = 3.0F * std::tan(30.0F * engine::Mathf::Deg2Rad);
    for (std::size_t index = 0; index < 6; ++index) {
        const Vector3 position = PositionOf(mesh[index]);
        EXPECT_NEAR(position.y, 0.02F, 1e-4F) << "just above the ground";
        EXPECT_NEAR(std::abs(position.x), groundHalf, 1e-4F);
        EXPECT_NEAR(std::abs(position.z), groundHalf, 1e-4F);
        EXPECT_FLOAT_EQ(mesh[index].color[3], 0.5F * desktop::kProjectorPatchOpacity);
    }
    // At the full reach of 8 m the half width is about 4.62 m.
    const float farHalf = 8.0F * std::tan(30.0F * engine::Mathf::Deg2Rad);
    for (std::size_t index = 6; index < mesh.size(); ++index) {
        const desktop::EffectVertex& vertex = mesh[index];
        const Vector3 position = PositionOf(vertex);
        // Pitched 90 degrees, the projector looks straight down from 3 m up.
        const bool atFar = std::abs(position.y - (3.0F - 8.0F)) < 1e-4F;
        EXPECT_TRUE(atFar || std::abs(position.y - 2.5F) < 1e-4F) << position.y;
        if (atFar) {
            EXPECT_NEAR(std::abs(position.x), farHalf, 1e-4F);
            EXPECT_NEAR(std::abs(position.z), farHalf, 1e-4F);
        }
        // The opacity is scaled by the colour's own alpha of 0.5 and falls to a fifth at the far
        // end.
        const float lens = 0.5F * desktop::kProjectorBeamOpacity;
        EXPECT_FLOAT_EQ(vertex.color[3], atFar ? 0.2F * lens : lens) << "brightest at the lens";
    }
}

}  // namespace
