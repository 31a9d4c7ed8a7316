/*
 * Checks how a mesh derives normals and bounds from its corners and triangles, counts its changes,
 * and refuses triangle lists that do not fit. Most tests fill a mesh through one quad helper and
 * read its public arrays back; the refusal test also captures the log, because a refused call
 * reports its reason there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/log/Log.h"
#include "platform/engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5F);
    EXPECT_NEAR(actual.y, expected.y, 1e-5F);
    EXPECT_NEAR(actual.z, expected.z, 1e-5F);
}

// A unit quad on XY; its corners clockwise as seen from -Z.
Mesh& Quad(Mesh& mesh, std::vector<int> triangles) {
    // Vertices go in before triangles because SetTriangles checks indices against the vertices
    // already present. The caller's own mesh is returned, so a loop over the result's normals
    // stays valid.
    mesh.SetVertices({{-0.5F, -0.5F, 0}, {0.5F, -0.5F, 0}, {-0.5F, 0.5F, 0}, {0.5F, 0.5F, 0}});
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    return mesh;
}

TEST(Mesh, QuadNormalsFaceTheSideItsCornersTurnClockwiseFor) {
    Mesh front;
    // For 0, 2, 3 the edges from corner 0 are (0, 1, 0) and (1, 1, 0); their cross product is (0,
    // 0, -1), which is back. Swapping two corners flips the sign.
    for (const Vector3& normal : Quad(front, {0, 2, 3, 0, 3, 1}).normals) {
        ExpectNear(normal, Vector3::back());
    }
    Mesh reversed;
    for (const Vector3& normal : Quad(reversed, {0, 3, 2, 0, 1, 3}).normals) {
        ExpectNear(normal, Vector3::forward());
    }
    ExpectNear(front.bounds().center, Vector3::zero());
    ExpectNear(front.bounds().size(), {1, 1, 0});
}

TEST(Mesh, SharedVerticesAverageTheUnitNormalsOfTheirFaces) {
    Mesh roof;
    // A small floor triangle facing up and a large wall facing +X share the edge 0-1.
    roof.SetVertices({{0, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -5, 0}, {7, 7, 7}});
    // The floor's cross product is (0, 1, 0) and the wall's is (5, 0, 0). Weighting by area would
    // tilt the shared normals towards (5, 1, 0); averaging unit normals gives (1, 1, 0) before
    // normalizing.
    ASSERT_TRUE(roof.SetTriangles({0, 2, 1, 0, 1, 3}));
    roof.RecalculateNormals();
    ASSERT_EQ(roof.normals.size(), 5U);
    const Vector3 between = Vector3{1, 1, 0}.normalized();
    ExpectNear(roof.normals[0], between);
    ExpectNear(roof.normals[1], between);
    ExpectNear(roof.normals[2], Vector3::up());
    ExpectNear(roof.normals[3], Vector3::right());
    ExpectNear(roof.normals[4], Vector3::zero());  // no triangle uses it
    ExpectNear(roof.bounds().min(), {-1, -5, 0});
    // The unused corner at (7, 7, 7) still counts, so bounds come from the vertices and not from
    // the triangles.
    ExpectNear(roof.bounds().max(), {7, 7, 7});
}

TEST(Mesh, EveryChangeMovesTheVersionOn) {
    Mesh mesh;
    mesh.SetName("Cone");
    std::uint64_t seen = mesh.version();
    // Each call compares with the version last seen and then stores the new one, so a step is
    // measured from the step before it.
    auto changed = [&] {
        const bool moved = mesh.version() > seen;
        seen = mesh.version();
        return moved;
    };
    Quad(mesh, {0, 2, 3});
    EXPECT_TRUE(changed());
    mesh.SetTriangles({0, 3, 1});
    EXPECT_TRUE(changed());
    mesh.Clear();
    EXPECT_TRUE(changed());
    EXPECT_TRUE(mesh.vertices.empty() && mesh.normals.empty() && mesh.triangles.empty());
    ExpectNear(mesh.bounds().size(), Vector3::zero());
}

TEST(Mesh, TrianglesThatDoNotFitAreRefused) {
    struct Case {
        std::vector<int> triangles;
        const char* problem;
    };
    const Case cases[] = {{{0, 1}, "not a multiple of three"},
                          {{0, 1, 4}, "triangle index 4 is outside the 4 vertices"},
                          {{-1, 0, 1}, "triangle index -1"}};
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.SetName("View Mesh");
        Quad(mesh, {0, 2, 3});
        const std::uint64_t before = mesh.version();
        // Capturing starts after the valid setup, so the messages found below come from the
        // refused call. A refusal must leave both the old triangles and the version as they were.
        engine::LogCapture log;
        EXPECT_FALSE(mesh.SetTriangles(c.triangles));
        EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 2, 3}));
        EXPECT_EQ(mesh.version(), before);
        EXPECT_TRUE(log.ContainsPart("Mesh View Mesh: ")) << c.problem;
        EXPECT_TRUE(log.ContainsPart(c.problem)) << c.problem;
    }
}

}  // namespace
