#pragma once

// A collider's shape as the world keeps it: the Bullet shape that collides, scale applied, and
// the exact measurements that ray casts, overlaps and bounds use.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/physics/ColliderShape.h"

namespace engine::physics {

struct HullGeometry {
    std::vector<btVector3> vertices;
    // Outward unit normal in x, y, z and the offset in w: inside where dot(normal, p) <= w.
    std::vector<btVector4> planes;
};

struct TriangleGeometry {
    std::vector<btScalar> coordinates;
    std::vector<int> indices;
    std::unique_ptr<btStridingMeshInterface> mesh;
};

struct BuiltShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    // Declared before the shape that reads them, so they outlive it.
    std::unique_ptr<TriangleGeometry> triangles;
    std::unique_ptr<HullGeometry> hull;
    std::unique_ptr<btCollisionShape> shape;
    // The shape's frame in its object's frame: the scaled centre.
    btTransform offset = btTransform::getIdentity();
    btVector3 halfExtents{0, 0, 0};
    btScalar radius = 0;
    // Capsules: half the length of the straight part, along `axis`.
    btScalar halfHeight = 0;
    int axis = 1;
    btScalar volume = 0;
};

// An empty shape (after a log line naming `owner`) when the measurements make none.
BuiltShape BuildShape(const ColliderShape& description, Vector3 scale, const std::string& owner);

}  // namespace engine::physics
