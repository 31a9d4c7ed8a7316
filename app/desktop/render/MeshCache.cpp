/*
 * Looks up each mesh by its address and hands back its vertex array, building it when the entry is
 * new or out of date. Get stamps the entry with the current frame; EndFrame advances that count
 * and frees what has gone stale. Upload and Release run as a pair, and both need a current GL
 * context, as does the destructor.
 */
#include "app/desktop/render/MeshCache.h"

#include <algorithm>
#include <vector>

#include "app/desktop/render/MeshVertices.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Mesh.h"

namespace desktop {
namespace {

constexpr std::uint64_t kUnusedFramesKept = 300;

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries_) {
        Release(entry);
    }
}

const GpuMesh* MeshCache::Get(const engine::Mesh& mesh) {
    // The inserted flag matters because a fresh entry has version 0 and no vertices, so an empty
    // mesh at version 0 would otherwise look up to date.
    auto [found, inserted] = entries_.try_emplace(&mesh);
    Entry& entry = found->second;
    // The vertex count guards against a new mesh made where a freed one was.
    if (inserted || entry.version != mesh.version() || entry.vertexCount != mesh.vertices.size()) {
        // Upload overwrites the GL names, so the old objects must go first or they would leak.
        Release(entry);
        Upload(mesh, entry);
    }
    entry.lastUsedFrame = frame_;
    // The pointer leads into the map's node, which later insertions do not move; it holds until
    // EndFrame erases the entry.
    return entry.drawable ? &entry.gpu : nullptr;
}

void MeshCache::EndFrame() {
    ++frame_;
    for (auto item = entries_.begin(); item != entries_.end();) {
        // A mesh last drawn at frame 10 stays while the count is 310 and goes when it reaches 311.
        if (frame_ - item->second.lastUsedFrame > kUnusedFramesKept) {
            Release(item->second);
            item = entries_.erase(item);
        } else {
            ++item;
        }
    }
}

void MeshCache::Upload(const engine::Mesh& mesh, Entry& entry) {
    // Recorded before the check, so a refused mesh is not tried and logged again until it changes.
    entry.version = mesh.version();
    entry.vertexCount = mesh.vertices.size();
    const auto vertexCount = static_cast<int>(mesh.vertices.size());
    const bool indicesFit =
        std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                    [vertexCount](int index) { return index >= 0 && index < vertexCount; });
    // With three vertices, index 3 or -1 is refused. A mesh with no triangles passes and draws
    // nothing.
    entry.drawable = indicesFit && mesh.triangles.size() % 3 == 0;
    if (!entry.drawable) {
        engine::Log::Error("Mesh \"" + mesh.name() +
                           "\" is not drawn: its triangles name vertices it does not have");
        return;
    }
    const std::vector<float> vertices = InterleavedMeshVertices(mesh);
    std::vector<GLuint> indices(mesh.triangles.begin(), mesh.triangles.end());

    glGenVertexArrays(1, &entry.gpu.vertexArray);
    glBindVertexArray(entry.gpu.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &entry.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // Ten floats make 40 bytes a vertex, with the normal at byte 12 and the colour at byte 24.
    constexpr auto kStride = static_cast<GLsizei>(kMeshVertexFloats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(kMeshPositionFloats * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, kStride,
        reinterpret_cast<const void*>((kMeshPositionFloats + kMeshNormalFloats) * sizeof(float)));
    // The vertex array remembers its index buffer, so it is unbound before other code can bind
    // another one.
    glBindVertexArray(0);
    entry.gpu.indexCount = static_cast<GLsizei>(indices.size());
}

void MeshCache::Release(Entry& entry) {
    // GL ignores the name 0, so an entry that was never uploaded can pass through here.
    glDeleteVertexArrays(1, &entry.gpu.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.gpu = {};
    entry.vertexBuffer = 0;
    entry.indexBuffer = 0;
}

}  // namespace desktop
