#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/render/MeshDraw.h"
#include "platform/engine/render/Mesh.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

desktop::MeshDraw At(const engine::Mesh& mesh, Vector3 position, float tag) {
    desktop::MeshDraw draw;
    draw.mesh = &mesh;
    draw.localToWorld = Matrix4x4::TRS(position, Quaternion::identity(), Vector3::one());
    draw.color = {tag, 0.0F, 0.0F, 0.5F};
    return draw;
}

std::vector<float> Tags(const std::vector<desktop::MeshDraw>& draws) {
    std::vector<float> tags;
    for (const auto& draw : draws) {
        tags.push_back(draw.color.r);
    }
    return tags;
}

TEST(SortBackToFront, FarthestAlongTheViewFirstByBoundsCentreWithTiesInOrder) {
    engine::Mesh nearOrigin;
    nearOrigin.SetVertices({{-0.5F, 0, -0.5F}, {0.5F, 0, 0.5F}, {0, 1, 0}});
    // Its geometry lies 20 units ahead of its origin: its origin alone would sort it wrongly.
    engine::Mesh offset;
    offset.SetVertices({{0, 0, 19}, {0, 0, 21}, {1, 0, 20}});

    desktop::ViewMatrices view;
    view.eye = {0, 0, -10};
    view.forward = Vector3::forward();
    std::vector<desktop::MeshDraw> draws = {
        At(nearOrigin, {0, 0, 0}, 1),
        At(nearOrigin, {50, 0, 5}, 2),  // sideways distance does not count, depth does
        At(offset, {0, 0, 0}, 3),
        At(nearOrigin, {-3, 0, 0}, 4),   // same depth as the first: stays after it
        At(nearOrigin, {0, 0, -20}, 5),  // behind the camera
    };
    desktop::SortBackToFront(draws, view);
    EXPECT_EQ(Tags(draws), (std::vector<float>{3, 2, 1, 4, 5}));
}

}  // namespace
