#pragma once

// What one camera sees in one frame, gathered from the engine's active objects: the meshes by
// blending, the lights, the shadow blobs, the glowing effects and the text labels. Gathering
// knows the engine's components; drawing knows only this.

#include <vector>

#include "app/desktop/render/EffectGeometry.h"
#include "app/desktop/render/MeshDraw.h"
#include "app/desktop/render/ViewMatrices.h"
#include "platform/engine/math/Math.h"

namespace engine {
class Camera;
class Engine;
class TextMesh;
}  // namespace engine

namespace desktop {

inline constexpr int kMaxLocalLights = 8;

struct LocalLight {
    engine::Vector3 position;
    // Along the light; unused by point lights.
    engine::Vector3 direction;
    // Colour times intensity.
    engine::Color color;
    float range = 10.0F;
    // Cosines of the spot's half angle and of the angle where it reaches full strength; -1 and
    // -1 for point lights, which shine all round.
    float cosOuter = -1.0F;
    float cosInner = -1.0F;
};

struct SceneLights {
    // Towards where the sunlight goes.
    engine::Vector3 sunDirection;
    engine::Color sunColor;
    // The nearest to the camera first, at most kMaxLocalLights.
    std::vector<LocalLight> local;
};

struct FrameScene {
    ViewMatrices view;
    engine::Color background;
    std::vector<MeshDraw> opaque;
    // Back to front.
    std::vector<MeshDraw> transparent;
    SceneLights lights;
    EffectMesh shadows;
    EffectMesh glows;
    std::vector<const engine::TextMesh*> labels;
};

FrameScene GatherFrameScene(engine::Engine& engine, const engine::Camera& camera,
                            const ViewMatrices& view);

}  // namespace desktop
