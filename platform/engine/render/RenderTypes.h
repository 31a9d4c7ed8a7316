#pragma once

namespace engine {

// Makes the render components (MeshFilter, MeshRenderer, LineRenderer, Light, Projector,
// ParticleSystem, TextMesh, HumanoidFigure) and assets (Mesh, Material) known to scene and
// resource files.
void RegisterRenderTypes();

}  // namespace engine
