/*
 * Turns a collider's description and its object's scale into a Bullet shape, along with the
 * measurements taken from it, such as volume and radius. BuildShape first refuses numbers that are
 * not finite or too large, then sets the offset and hands over to one builder per kind. Boxes,
 * spheres and capsules are built from the scale's magnitude, while meshes get the signed scale
 * because mirroring changes their vertices. Refused input is logged with the owner's name, and the
 * size checks return before a shape is set, so callers must be ready for a result without one.
 */
#include "platform/engine/physics/bullet/BuiltShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log/Log.h"
#include "platform/engine/physics/bullet/BulletMath.h"
#include "platform/engine/physics/bullet/ConvexHull.h"
#include "platform/engine/render/Mesh.h"

namespace engine::physics {
namespace {

// Bullet's usual margin, kept inside the box; small boxes take a quarter of their thinnest side.
constexpr btScalar kBoxMargin = 0.04F;
constexpr btScalar kPi = SIMD_PI;

btScalar SphereVolume(btScalar radius) {
    return 4 * kPi * radius * radius * radius / 3;
}

void BuildBox(const ColliderShape& description, const btVector3& scale, BuiltShape& built) {
    // A size of (2, 4, 1) under a scale of (1, 1, 2) gives half extents (1, 2, 1) and, below, a
    // volume of 8 * 1 * 2 * 1 = 16. absolute() lets a negative size count as its magnitude.
    const btVector3 half = ToBullet(description.size).absolute() * scale / 2;
    auto box = std::make_unique<btBoxShape>(half);
    // The quarter is taken of the smallest half extent: a side of 0.2 has a half of 0.1 and gets a
    // margin of 0.025. Bullet shrinks the box's core to match, so the outer size stays the same.
    box->setMargin(std::min(kBoxMargin, half[half.minAxis()] / 4));
    built.halfExtents = half;
    built.volume = 8 * half.x() * half.y() * half.z();
    built.shape = std::move(box);
}

void BuildSphere(const ColliderShape& description, const btVector3& scale, BuiltShape& built) {
    built.radius = std::abs(description.radius) * scale[scale.maxAxis()];
    built.volume = SphereVolume(built.radius);
    built.shape = std::make_unique<btSphereShape>(built.radius);
}

void BuildCapsule(const ColliderShape& description, const btVector3& scale, BuiltShape& built,
                  const std::string& owner) {
    int axis = description.direction;
    if (axis < 0 || axis > 2) {
        Log::Warning(owner + " has capsule direction " + std::to_string(axis) +
                     "; it must be 0, 1 or 2, so the Y axis is used");
        axis = 1;
    }
    // The two axes across the capsule, found by wrapping round: axis 1 gives 2 and 0. The larger
    // of their scales sets the radius, as a capsule's cross-section must stay round.
    const int across1 = (axis + 1) % 3;
    const int across2 = (axis + 2) % 3;
    built.axis = axis;
    built.radius = std::abs(description.radius) * std::max(scale[across1], scale[across2]);
    const btScalar length = std::abs(description.height) * scale[axis];
    // The height includes both round caps. Height 2 and radius 0.5 leave a half height of 0.5;
    // height 0.8 would leave -0.1, so it is held at 0 and the capsule becomes a sphere.
    built.halfHeight = std::max<btScalar>(0, length / 2 - built.radius);
    built.volume =
        kPi * built.radius * built.radius * 2 * built.halfHeight + SphereVolume(built.radius);
    // Bullet's capsules take the distance between the cap centres, not the full height.
    const btScalar straight = 2 * built.halfHeight;
    switch (axis) {
        case 0:
            built.shape = std::make_unique<btCapsuleShapeX>(built.radius, straight);
            break;
        case 2:
            built.shape = std::make_unique<btCapsuleShapeZ>(built.radius, straight);
            break;
        default:
            built.shape = std::make_unique<btCapsuleShape>(built.radius, straight);
            break;
    }
}

std::vector<Vector3> ScaledVertices(const Mesh& mesh, Vector3 scale) {
    std::vector<Vector3> points;
    points.reserve(mesh.vertices.size());
    for (Vector3 vertex : mesh.vertices) {
        points.push_back(Vector3::Scale(vertex, scale));
    }
    return points;
}

void BuildHull(const Mesh& mesh, Vector3 scale, BuiltShape& built, const std::string& owner) {
    if (mesh.vertices.empty()) {
        Log::Error(owner + " has a mesh without vertices; the collider is left out");
        return;
    }
    if (!BuildConvexHull(ScaledVertices(mesh, scale), built)) {
        Log::Error(owner + " has a mesh whose vertices span no area; the collider is left out");
    }
}

// Bullet reads vertices through these indices without checking them, so one negative or too large
// index would read outside the coordinate array.
bool IndicesFit(const Mesh& mesh) {
    const auto count = static_cast<int>(mesh.vertices.size());
    return std::ranges::all_of(mesh.triangles,
                               [count](int index) { return index >= 0 && index < count; });
}

void BuildTriangles(const Mesh& mesh, Vector3 scale, BuiltShape& built, const std::string& owner) {
    if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0 || !IndicesFit(mesh)) {
        Log::Error(owner + " has a mesh without a valid triangle list; the collider is left out");
        return;
    }
    auto geometry = std::make_unique<TriangleGeometry>();
    for (Vector3 point : ScaledVertices(mesh, scale)) {
        geometry->coordinates.insert(geometry->coordinates.end(), {point.x, point.y, point.z});
    }
    // A copy, so the swap below leaves the mesh itself unchanged.
    geometry->indices = mesh.triangles;
    // A mirroring scale turns the triangles over; keep their fronts facing out.
    if (scale.x * scale.y * scale.z < 0) {
        // Swapping two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1. Two negative scale
        // axes cancel out, which is why the sign of the product decides.
        for (std::size_t i = 0; i < geometry->indices.size(); i += 3) {
            std::swap(geometry->indices[i + 1], geometry->indices[i + 2]);
        }
    }
    // Bullet keeps raw pointers into both vectors, so they must be complete by now and must not
    // grow afterwards.
    geometry->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(geometry->indices.size() / 3), geometry->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh.vertices.size()),
        geometry->coordinates.data(), static_cast<int>(3 * sizeof(btScalar)));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(geometry->mesh.get(), true);
    // Moving the unique_ptr leaves the geometry at its address, so the shape's pointers stay good.
    // The geometry has to outlive the shape, which is why the two travel together.
    built.triangles = std::move(geometry);
}

bool IsFinite(const ColliderShape& description) {
    // The calls are qualified because inside this unnamed namespace the overload for descriptions
    // hides the one for vectors.
    return physics::IsFinite(description.center) && physics::IsFinite(description.size) &&
           std::isfinite(description.radius) && std::isfinite(description.height);
}

bool IsWithinLimit(btVector3 v) {
    return v.absolute()[v.absolute().maxAxis()] <= kMaxShapeExtent;
}

// Every length the shape will have, scaled, stays within what the world can hold.
bool IsOfSaneSize(const ColliderShape& description, Vector3 scale) {
    const btVector3 magnitude = ToBullet(scale).absolute();
    // Lengths are tested whatever the kind, so an oversized field refuses even a shape that does
    // not use it. Radius and height are multiplied by the largest scale axis: height 2 under (1,
    // 1, 10) is tested as 20.
    return IsWithinLimit(magnitude) && IsWithinLimit(ToBullet(description.size) * magnitude) &&
           IsWithinLimit(ToBullet(description.center) * magnitude) &&
           IsWithinLimit(btVector3(description.radius, description.height, 0) *
                         magnitude[magnitude.maxAxis()]);
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& description, Vector3 scale, const std::string& owner) {
    BuiltShape built;
    built.kind = description.kind;
    // This must come before the size test, whose comparisons give no dependable answer for NaN.
    if (!IsFinite(description) || !physics::IsFinite(scale)) {
        Log::Error(owner + " has a size or scale that is not a number; the collider is left out");
        return built;
    }
    if (!IsOfSaneSize(description, scale)) {
        Log::Error(owner + " has a size or scale beyond " +
                   std::to_string(static_cast<int>(kMaxShapeExtent)) +
                   " m; the collider is left out");
        return built;
    }
    // Uses the signed scale, so a mirrored object also mirrors the centre: (1, 0, 0) under (-2, 1,
    // 1) lands at (-2, 0, 0).
    built.offset.setOrigin(ToBullet(Vector3::Scale(description.center, scale)));
    const btVector3 magnitude = ToBullet(scale).absolute();
    switch (description.kind) {
        case ColliderShape::Kind::Box:
            BuildBox(description, magnitude, built);
            break;
        case ColliderShape::Kind::Sphere:
            BuildSphere(description, magnitude, built);
            break;
        case ColliderShape::Kind::Capsule:
            BuildCapsule(description, magnitude, built, owner);
            break;
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            if (description.mesh == nullptr) {
                Log::Error(owner + " has no mesh; the collider is left out");
            } else if (description.kind == ColliderShape::Kind::ConvexMesh) {
                BuildHull(*description.mesh, scale, built, owner);
            } else {
                BuildTriangles(*description.mesh, scale, built, owner);
            }
            break;
    }
    return built;
}

}  // namespace engine::physics
