/*
 * Registers the render assets and components with the engine's type registry in a single call. A
 * type declared elsewhere in the renderer is registered here only if it has its own line.
 */
#include "platform/engine/render/RenderTypes.h"

#include "platform/engine/core/TypeOf.h"
#include "platform/engine/render/HumanoidFigure.h"
#include "platform/engine/render/HumanoidFootsteps.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Projector.h"
#include "platform/engine/render/TextMesh.h"

namespace engine {

// Renderer itself is absent: its constructor is protected, so it serves only as a base for
// concrete types.
void RegisterRenderTypes() {
    RegisterType<Mesh>();
    RegisterType<Material>();
    RegisterType<MeshFilter>();
    RegisterType<MeshRenderer>();
    RegisterType<LineRenderer>();
    RegisterType<Light>();
    RegisterType<Projector>();
    RegisterType<ParticleSystem>();
    RegisterType<TextMesh>();
    RegisterType<HumanoidFigure>();
    RegisterType<HumanoidFootsteps>();
}

}  // namespace engine
