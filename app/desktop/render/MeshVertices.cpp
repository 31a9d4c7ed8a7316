/*
 * Flattens a mesh's separate position, normal and colour arrays into one run of ten floats per
 * vertex, the order in which MeshCache::Upload points attributes 0, 1 and 2.
 */
#include "app/desktop/render/MeshVertices.h"

#include "platform/engine/render/Mesh.h"

namespace desktop {

std::vector<float> InterleavedMeshVertices(const engine::Mesh& mesh) {
    // A count that differs from the vertex count drops the whole array, not just the missing
    // entries, so the loop can index it freely.
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    std::vector<float> vertices;
    vertices.reserve(mesh.vertices.size() * kMeshVertexFloats);
    for (std::size_t index = 0; index < mesh.vertices.size(); ++index) {
        const engine::Vector3 position = mesh.vertices[index];
        const engine::Vector3 normal = hasNormals ? mesh.normals[index] : engine::Vector3::zero();
        const engine::Color color = hasColors ? mesh.colors[index] : engine::Color::white();
        vertices.insert(vertices.end(), {position.x, position.y, position.z, normal.x, normal.y,
                                         normal.z, color.r, color.g, color.b, color.a});
    }
    return vertices;
}

}  // namespace desktop
