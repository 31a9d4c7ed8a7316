/*
 * Checks how a mesh is flattened into one float array for drawing: position, normal, then four
 * colour floats for each vertex. A single triangle is enough to show the stride, the normals and
 * what happens when the colours do not match the vertices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/render/MeshVertices.h"
#include "platform/engine/render/Mesh.h"

namespace {

// Leaves colors empty, so each test decides about them. The order 0, 1, 2 gives a normal of (0, 0,
// -1).
void MakeTriangle(engine::Mesh& mesh) {
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
}

// The colour floats of every vertex, in order.
std::vector<float> Colours(const std::vector<float>& vertices) {
    std::vector<float> colours;
    for (std::size_t at = 0; at < vertices.size(); at += desktop::kMeshVertexFloats) {
        // The colour follows the position and the normal within each vertex.
        const std::size_t colour = at + desktop::kMeshPositionFloats + desktop::kMeshNormalFloats;
        colours.insert(colours.end(), vertices.begin() + static_cast<std::ptrdiff_t>(colour),
                       vertices.begin() + static_cast<std::ptrdiff_t>(colour + 4));
    }
    return colours;
}

TEST(InterleavedMeshVertices, EachVertexCarriesItsOwnColour) {
    engine::Mesh mesh;
    MakeTriangle(mesh);
    mesh.colors = {engine::Color::red(), engine::Color::green(), {0.2F, 0.4F, 0.6F, 0.5F}};
    const std::vector<float> vertices = desktop::InterleavedMeshVertices(mesh);
    ASSERT_EQ(vertices.size(), 3 * desktop::kMeshVertexFloats);
    EXPECT_EQ(Colours(vertices),
              (std::vector<float>{1, 0, 0, 1, 0, 1, 0, 1, 0.2F, 0.4F, 0.6F, 0.5F}));
    // Index 3 is the normal's x, here of the second vertex.
    EXPECT_EQ(vertices[3 + desktop::kMeshVertexFloats], 0.0F) << "positions and normals stay";
    EXPECT_EQ(vertices[5], -1.0F) << "the normal of a triangle turning clockwise towards -Z";
}

TEST(InterleavedMeshVertices, MeshesWithoutAColourPerVertexKeepTheMaterialsColour) {
    engine::Mesh plain;
    MakeTriangle(plain);
    engine::Mesh mismatched;
    MakeTriangle(mismatched);
    // One colour for three vertices cannot be matched up, so it counts as none: 3 * 4 floats of 1.
    mismatched.colors = {engine::Color::red()};
    for (const engine::Mesh* mesh : {&plain, &mismatched}) {
        EXPECT_EQ(Colours(desktop::InterleavedMeshVertices(*mesh)), std::vector<float>(12, 1.0F))
            << "white multiplies the material's colour by one";
    }
}

}  // namespace
