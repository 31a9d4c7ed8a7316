/*
 * Compares two shape descriptions exactly, so a change in any measurement can be detected.
 */
#include "platform/engine/physics/ColliderShape.h"

#include <bit>

namespace engine {
namespace {

bool Same(float a, float b) {
    // Unlike ==, this treats 0.0 and -0.0 as different.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(Vector3 a, Vector3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

}  // namespace

bool ColliderShape::SameAs(const ColliderShape& other) const {
    // Meshes are compared by address; meshVersion tells apart two states of the same mesh.
    return kind == other.kind && Same(center, other.center) && Same(size, other.size) &&
           Same(radius, other.radius) && Same(height, other.height) &&
           direction == other.direction && mesh == other.mesh && meshVersion == other.meshVersion;
}

}  // namespace engine
