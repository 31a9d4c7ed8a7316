#pragma once

// The engine's one shared copy of each primitive mesh, made on first use. Scene files name
// primitives ("primitive": "Cube") instead of referring to mesh assets.

#include <array>
#include <memory>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/render/Meshes.h"

namespace engine {

class Engine;

class PrimitiveMeshes final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Meshes;

    explicit PrimitiveMeshes(Engine& engine);

    Mesh& Get(PrimitiveType type);

private:
    std::array<std::unique_ptr<Mesh>, kPrimitiveNames.size()> meshes_;
};

}  // namespace engine
