/*
 * Checks the geometry of seven primitive shapes, then how primitives are shared and named. One
 * parameterized test builds a fresh mesh per shape and compares its bounds, normals and winding
 * with a table row. A separate test asks an engine's shared store for meshes and converts the
 * primitive names to types and back.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/render/PrimitiveMeshes.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

// One row of the table: the shape to build, the box it must fill exactly, and how to tell the
// outside of its faces.
struct Shape {
    PrimitiveType type;
    Vector3 min;
    Vector3 max;
    // For open shapes, the way every face looks; zero for solids, whose faces look outwards.
    Vector3 facing;
};

class Primitives : public ::testing::TestWithParam<Shape> {};

TEST_P(Primitives, HaveTheEnginesSizesAndFacesThatLookOut) {
    const Shape& shape = GetParam();
    const auto mesh = engine::Meshes::Create(shape.type);
    EXPECT_EQ(mesh->name(), engine::ToString(shape.type));
    ASSERT_FALSE(mesh->vertices.empty());
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->triangles.size() % 3, 0U);

    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds().min()[axis], shape.min[axis], 1e-5F) << "axis " << axis;
        EXPECT_NEAR(mesh->bounds().max()[axis], shape.max[axis], 1e-5F) << "axis " << axis;
    }
    for (const Vector3& normal : mesh->normals) {
        EXPECT_NEAR(normal.magnitude(), 1.0F, 1e-5F);
    }
    int faces = 0;
    for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
        const auto a = static_cast<std::size_t>(mesh->triangles[t]);
        const auto b = static_cast<std::size_t>(mesh->triangles[t + 1]);
        const auto c = static_cast<std::size_t>(mesh->triangles[t + 2]);
        // A negative index turns into a huge unsigned number in the casts above, so this one
        // comparison catches both ends before the vertices are read.
        ASSERT_LT(std::max({a, b, c}), mesh->vertices.size());
        const Vector3 face = Vector3::Cross(mesh->vertices[b] - mesh->vertices[a],
                                            mesh->vertices[c] - mesh->vertices[a]);
        // The cross product's length is twice the triangle's area, so a triangle with two corners
        // in the same place gives about zero and has no direction to test.
        if (face.magnitude() < 1e-7F) {
            continue;  // the pinched rings at poles and tips
        }
        ++faces;
        const Vector3 centre = (mesh->vertices[a] + mesh->vertices[b] + mesh->vertices[c]) / 3.0F;
        // The solids are convex around the origin, so the vector from the origin to a face's
        // centre points outwards. That fails for Plane and Quad: their faces lie in a plane
        // through the origin, the dot product would be 0, and a fixed direction is needed.
        const Vector3 outward = shape.facing == Vector3::zero() ? centre : shape.facing;
        EXPECT_GT(Vector3::Dot(face, outward), 0.0F) << "triangle " << t / 3 << " looks inwards";
        EXPECT_GT(Vector3::Dot(face, mesh->normals[a]), 0.0F)
            << "triangle " << t / 3 << " disagrees with its normals";
    }
    // Without this, a mesh whose triangles were all skipped as pinched would pass.
    EXPECT_GT(faces, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, Primitives,
    ::testing::Values(
        Shape{PrimitiveType::Cube, {-0.5F, -0.5F, -0.5F}, {0.5F, 0.5F, 0.5F}, {}},
        Shape{PrimitiveType::Sphere, {-0.5F, -0.5F, -0.5F}, {0.5F, 0.5F, 0.5F}, {}},
        Shape{PrimitiveType::Capsule, {-0.5F, -1, -0.5F}, {0.5F, 1, 0.5F}, {}},
        Shape{PrimitiveType::Cylinder, {-0.5F, -1, -0.5F}, {0.5F, 1, 0.5F}, {}},
        Shape{PrimitiveType::Cone, {-0.5F, -0.5F, -0.5F}, {0.5F, 0.5F, 0.5F}, {}},
        Shape{PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}, Vector3::up()},
        Shape{PrimitiveType::Quad, {-0.5F, -0.5F, 0}, {0.5F, 0.5F, 0}, Vector3::back()}),
    [](const ::testing::TestParamInfo<Shape>& shape) {
        // The shape's name becomes the end of the test's name, so it has to consist of characters
        // that GoogleTest accepts there.
        return std::string(engine::ToString(shape.param.type));
    });

TEST(PrimitiveMeshes, AreSharedPerEngineAndNamedForSceneFiles) {
    engine::Engine engine;
    auto& shared = engine.System<engine::PrimitiveMeshes>();
    // Addresses are compared, not contents: asking twice for one type must give the same mesh
    // object.
    EXPECT_EQ(&shared.Get(PrimitiveType::Cube), &shared.Get(PrimitiveType::Cube));
    EXPECT_NE(&shared.Get(PrimitiveType::Cube), &shared.Get(PrimitiveType::Quad));
    for (std::string_view name : engine::kPrimitiveNames) {
        const auto type = engine::ParsePrimitiveType(name);
        ASSERT_TRUE(type.has_value()) << name;
        EXPECT_EQ(engine::ToString(*type), name);
    }
    // Parsing is case-sensitive, so a lower-case name gives no type.
    EXPECT_FALSE(engine::ParsePrimitiveType("cube").has_value());
}

}  // namespace
