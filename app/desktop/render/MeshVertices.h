#pragma once

// The vertex layout the lit shader reads: position, normal and colour, interleaved. Meshes
// without normals get a zero normal (lit by the ambient only); meshes without a colour per
// vertex get white, so the material's colour shows as it is.

#include <cstddef>
#include <vector>

namespace engine {
class Mesh;
}

namespace desktop {

inline constexpr std::size_t kMeshPositionFloats = 3;
inline constexpr std::size_t kMeshNormalFloats = 3;
inline constexpr std::size_t kMeshColorFloats = 4;
inline constexpr std::size_t kMeshVertexFloats =
    kMeshPositionFloats + kMeshNormalFloats + kMeshColorFloats;

std::vector<float> InterleavedMeshVertices(const engine::Mesh& mesh);

}  // namespace desktop
