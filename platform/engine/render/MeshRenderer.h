#pragma once

// Draws the mesh of the object's MeshFilter with the renderer's materials (one per submesh;
// meshes here have one).

#include "platform/engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {};

}  // namespace engine
