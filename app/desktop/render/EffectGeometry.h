#pragma once

// Geometry built afresh each frame in world space: camera-facing quads for lines and
// particles, flat blobs for shadows, and the light cones of projectors. Every shape is plain
// triangles; `radial` and `edge` let the shader fade a quad from its centre outwards.

#include <vector>

#include "app/desktop/render/ViewMatrices.h"
#include "platform/engine/math/Math.h"

namespace desktop {

struct EffectVertex {
    float position[3];
    float color[4];
    // Position on the quad from the centre (0) to the rim (1 along each axis); unused (0) on
    // shapes that do not fade.
    float radial[2];
    // Where along the radius the fade starts.
    float edge;
};

using EffectMesh = std::vector<EffectVertex>;

void AppendFacingQuad(EffectMesh& out, engine::Vector3 centre, float halfSize, engine::Color color,
                      float edge, const ViewMatrices& view);

// A strip of camera-facing segments through the points; widths and colours run from the first
// point to the last.
void AppendLine(EffectMesh& out, const std::vector<engine::Vector3>& points, bool loop,
                float startWidth, float endWidth, engine::Color startColor, engine::Color endColor,
                const ViewMatrices& view);

// A round dark patch lying flat on the horizontal plane through `centre`.
void AppendGroundBlob(EffectMesh& out, engine::Vector3 centre, float radius, float opacity);

struct ProjectorShape {
    engine::Matrix4x4 localToWorld;
    float fieldOfView;
    float aspectRatio;
    float nearClipPlane;
    float farClipPlane;
    bool orthographic;
    float orthographicSize;
};

// A projector throws light: its beam is drawn faint, at this share of its material's alpha, and
// the patch it lights on the ground (when the whole frustum reaches the ground) stronger.
constexpr float kProjectorBeamOpacity = 0.12F;
constexpr float kProjectorPatchOpacity = 0.45F;

// The four sides of the projector's frustum, brightest at the near end.
void AppendProjectorCone(EffectMesh& out, const ProjectorShape& shape, engine::Color color,
                         float groundHeight = 0.0F);

}  // namespace desktop
