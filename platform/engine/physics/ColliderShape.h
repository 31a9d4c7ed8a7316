#pragma once

// What a collider tells the physics world about its shape: the kind and the measurements in its
// object's own space, before the transform's scale. The world applies the scale.

#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace engine {

class Mesh;

struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;
    float radius = 0.0F;
    float height = 0.0F;
    // Capsule axis: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;

    // Bit for bit, so that a value that is not a number still equals itself.
    bool SameAs(const ColliderShape& other) const;
};

}  // namespace engine
