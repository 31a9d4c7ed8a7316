#pragma once

// The GPU copies of engine meshes, made on first draw and remade when a mesh's version moves
// on (meshes built at run time). Copies not drawn for a while are let go, so meshes of
// unloaded scenes do not pile up.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace desktop {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Null for a mesh that cannot be drawn (indices outside its vertices); logged once per
    // version.
    const GpuMesh* Get(const engine::Mesh& mesh);
    // Once per frame: forgets copies unused for a few seconds' worth of frames.
    void EndFrame();

private:
    struct Entry {
        GpuMesh gpu;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::uint64_t version = 0;
        std::size_t vertexCount = 0;
        std::uint64_t lastUsedFrame = 0;
        bool drawable = false;
    };
    static void Upload(const engine::Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const engine::Mesh*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace desktop
