#pragma once

// A triangle mesh: positions, normals, texture coordinates, vertex colours and triangles (three
// vertex indices each, clockwise seen from the front, as the left-handed convention has it).
// Meshes are assets (resource files list "vertices", "normals", "uv", "colors" and
// "triangles"); primitives come from Meshes, and meshes built at run time from
// MeshFilter::mesh().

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
    // One per vertex, multiplying the material's colour; none (or a count that does not match
    // the vertices) draws the material's colour alone.
    std::vector<Color> colors;
    std::vector<int> triangles;

    // Bumped by every change, so frontends and colliders know when to rebuild their copies.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Code that writes the lists directly calls MarkChanged (and RecalculateBounds) itself.
    void Clear();
    // Also recomputes the bounds.
    void SetVertices(std::vector<Vector3> positions);
    // Refused (with a log line) unless the count is a multiple of three and every index names
    // a vertex; the old triangles stay then.
    bool SetTriangles(std::vector<int> indices);
    // Smooth normals: each vertex gets the normalised sum of the unit normals of the triangles
    // that use it. Vertices that no triangle uses get a zero normal.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Copies the geometry of another mesh (not its name).
    void CopyFrom(const Mesh& other);

    void Fields(FieldVisitor& visitor) override;

private:
    bool TrianglesFit(const std::vector<int>& indices) const;

    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
