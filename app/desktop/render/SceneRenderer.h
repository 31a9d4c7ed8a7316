#pragma once

// Draws the main camera's view of the engine's scene into the current GL framebuffer: the
// background, opaque meshes, shadow blobs, transparent meshes back to front, then the glowing
// effects. Needs a current GL 3.3 context for its whole life.

#include <memory>
#include <optional>

#include "app/desktop/render/EffectGeometry.h"
#include "app/desktop/render/FrameScene.h"
#include "app/desktop/render/MeshCache.h"
#include "app/desktop/render/ShaderProgram.h"

namespace engine {
class Engine;
}

namespace desktop {

class SceneRenderer {
public:
    // Null (logged) when the shaders do not build.
    static std::unique_ptr<SceneRenderer> Create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The frame as drawn, for the labels painted over it; empty when there is no main camera
    // (the framebuffer is then cleared to black).
    std::optional<FrameScene> Draw(engine::Engine& engine, int width, int height);

private:
    SceneRenderer(ShaderProgram lit, ShaderProgram effect);
    void DrawMeshes(const std::vector<MeshDraw>& draws, const FrameScene& scene,
                    const ViewMatrices& view);
    void DrawEffects(const EffectMesh& mesh, const ViewMatrices& view);

    ShaderProgram lit_;
    ShaderProgram effect_;
    MeshCache meshes_;
    GLuint effectArray_ = 0;
    GLuint effectBuffer_ = 0;
};

}  // namespace desktop
