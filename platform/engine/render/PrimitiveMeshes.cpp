/*
 * Keeps one slot per primitive, indexed by the enum's value; callers get a reference while the
 * slot retains ownership.
 */
#include "platform/engine/render/PrimitiveMeshes.h"

namespace engine {

PrimitiveMeshes::PrimitiveMeshes(Engine& /*engine*/) {
}

Mesh& PrimitiveMeshes::Get(PrimitiveType type) {
    std::unique_ptr<Mesh>& slot = meshes_.at(static_cast<std::size_t>(type));
    if (!slot) {
        slot = Meshes::Create(type);
    }
    return *slot;
}

}  // namespace engine
