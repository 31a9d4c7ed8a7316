/*
 * Holds a mesh's geometry and keeps bounds and version in step with changes made through its
 * methods. Triangles are checked against the current vertices, so the vertices have to be set
 * first. The lists are public and can change separately, which is why the indices are checked
 * again before normals are computed.
 */
#include "platform/engine/render/Mesh.h"

#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = Bounds();
    MarkChanged();
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    // Only the positions are replaced; normals, uv, colours and triangles stay and may no longer
    // match the new count.
    vertices = std::move(positions);
    RecalculateBounds();
    MarkChanged();
}

bool Mesh::TrianglesFit(const std::vector<int>& indices) const {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh " + name() + ": " + std::to_string(indices.size()) +
                   " triangle indices is not a multiple of three");
        return false;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::Error("Mesh " + name() + ": triangle index " + std::to_string(index) +
                       " is outside the " + std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    return true;
}

bool Mesh::SetTriangles(std::vector<int> indices) {
    if (!TrianglesFit(indices)) {
        return false;
    }
    triangles = std::move(indices);
    MarkChanged();
    return true;
}

void Mesh::RecalculateNormals() {
    // Stays all zero when the triangles do not fit, so there is still one normal per vertex.
    std::vector<Vector3> sums(vertices.size(), Vector3::zero());
    if (TrianglesFit(triangles)) {
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const auto a = static_cast<std::size_t>(triangles[t]);
            const auto b = static_cast<std::size_t>(triangles[t + 1]);
            const auto c = static_cast<std::size_t>(triangles[t + 2]);
            // Unit length gives each triangle the same weight whatever its area. Corners (0,0,0),
            // (0,0,1), (1,0,1) run clockwise seen from above and give (0,1,0).
            const Vector3 face =
                Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).normalized();
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& sum : sums) {
        sum.Normalize();
    }
    normals = std::move(sums);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex instead of zero keeps the origin out of the box: x values 3 and 5
    // give 3 to 5.
    Vector3 low = vertices.front();
    Vector3 high = vertices.front();
    for (const Vector3& v : vertices) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

void Mesh::CopyFrom(const Mesh& other) {
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    triangles = other.triangles;
    bounds_ = other.bounds_;
    // The version counts this mesh's own changes, so it is bumped, not copied.
    MarkChanged();
}

void Mesh::Fields(FieldVisitor& visitor) {
    Asset::Fields(visitor);
    visitor.Field("vertices", vertices);
    visitor.Field("normals", normals);
    visitor.Field("uv", uv);
    visitor.Field("colors", colors);
    visitor.Field("triangles", triangles);
    // A visitor may fill the lists without going through SetTriangles, so the check is made here
    // once the vertices are in; one bad index drops all the triangles.
    if (!TrianglesFit(triangles)) {
        triangles.clear();
    }
    RecalculateBounds();
    MarkChanged();
}

}  // namespace engine
