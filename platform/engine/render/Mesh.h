#pragma once

// A triangle mesh: positions, normals, texture coordinates and triangles (three vertex indices
// each, clockwise seen from the front, as the left-handed convention has it). Meshes are
// assets; primitives and meshes built at run time are made through the Meshes helpers.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Asset.h"
#include "platform/engine/math/Math.h"

namespace engine {

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    // Bumped by every change, so frontends and colliders know when to rebuild their copies.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    std::uint64_t version_ = 0;
};

}  // namespace engine
