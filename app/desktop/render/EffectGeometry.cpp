/*
 * Builds world-space triangles for lines, particles, shadow blobs and projector light, appending
 * them to a mesh the caller owns and never clearing it. Each shape works out four corners in order
 * round a quad and hands them to AppendQuad, so the output is a plain triangle list of six
 * vertices per quad. Fading quads carry radial coordinates from -1 to 1; the others carry 0 with
 * an edge of 1. Facing quads and lines depend on the view, so their result holds for one camera
 * only.
 */
#include "app/desktop/render/EffectGeometry.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace desktop {
namespace {

// Blobs are solid near the middle, under what casts them, and fade out from there.
constexpr float kBlobEdge = 0.3F;

EffectVertex Vertex(engine::Vector3 position, engine::Color color, float u, float v, float edge) {
    return {
        {position.x, position.y, position.z}, {color.r, color.g, color.b, color.a}, {u, v}, edge};
}

// Two triangles over the corners a-b-c-d in order round the quad.
void AppendQuad(EffectMesh& out, const std::array<EffectVertex, 4>& corners) {
    // The triangles are a-b-c and a-c-d, sharing the diagonal a-c. Corners given out of order
    // would make a bow tie instead of a quad.
    out.push_back(corners[0]);
    out.push_back(corners[1]);
    out.push_back(corners[2]);
    out.push_back(corners[0]);
    out.push_back(corners[2]);
    out.push_back(corners[3]);
}

// The axes are half extents: the quad reaches one whole axis to either side of the centre, so an
// axis of length 2 makes a side of 4.
void AppendRadialQuad(EffectMesh& out, engine::Vector3 centre, engine::Vector3 axisU,
                      engine::Vector3 axisV, engine::Color color, float edge) {
    AppendQuad(out, {Vertex(centre - axisU - axisV, color, -1.0F, -1.0F, edge),
                     Vertex(centre + axisU - axisV, color, 1.0F, -1.0F, edge),
                     Vertex(centre + axisU + axisV, color, 1.0F, 1.0F, edge),
                     Vertex(centre - axisU + axisV, color, -1.0F, 1.0F, edge)});
}

// Where each edge of the frustum, from its near corner to its far one, meets the ground; nothing
// unless all four do.
void AppendGroundPatch(EffectMesh& out, const std::array<engine::Vector3, 4>& nearCorners,
                       const std::array<engine::Vector3, 4>& farCorners, float groundHeight,
                       engine::Color color) {
    // Just above the ground, so the patch does not flicker against it.
    constexpr float kLift = 0.02F;
    std::array<EffectVertex, 4> patch{};
    for (std::size_t corner = 0; corner < patch.size(); ++corner) {
        const engine::Vector3 from = nearCorners[corner];
        const engine::Vector3 to = farCorners[corner];
        // Each edge must start strictly above the ground and end strictly below it, which also
        // keeps the divisor below positive. The patch is collected apart from the mesh, so giving
        // up here leaves no half-built quad in it.
        if (!(from.y > groundHeight && to.y < groundHeight)) {
            return;
        }
        // The share of the way down the edge at which the ground lies: from height 3 to height -1
        // over ground 0 it is 3 / 4.
        const float share = (from.y - groundHeight) / (from.y - to.y);
        engine::Vector3 hit = from + (to - from) * share;
        hit.y = groundHeight + kLift;
        patch[corner] = Vertex(hit, color, 0.0F, 0.0F, 1.0F);
    }
    AppendQuad(out, patch);
}

}  // namespace

void AppendFacingQuad(EffectMesh& out, engine::Vector3 centre, float halfSize, engine::Color color,
                      float edge, const ViewMatrices& view) {
    AppendRadialQuad(out, centre, view.right * halfSize, view.up * halfSize, color, edge);
}

void AppendLine(EffectMesh& out, const std::vector<engine::Vector3>& points, bool loop,
                float startWidth, float endWidth, engine::Color startColor, engine::Color endColor,
                const ViewMatrices& view) {
    if (points.size() < 2) {
        return;
    }
    // A loop has one more segment, from the last point back to the first: three points make three
    // segments when looped and two when open.
    const std::size_t segments = loop ? points.size() : points.size() - 1;
    const auto at = [&](std::size_t index) {
        return static_cast<float>(index) / static_cast<float>(segments);
    };
    for (std::size_t index = 0; index < segments; ++index) {
        const engine::Vector3 from = points[index];
        const engine::Vector3 to = points[(index + 1) % points.size()];
        const engine::Vector3 toEye = view.eye - (from + to) * 0.5F;
        engine::Vector3 side = engine::Vector3::Cross(to - from, toEye).normalized();
        // The cross product vanishes when the two points coincide or the segment points straight
        // at the eye. The camera's right then stands in, so that the strip still has a direction
        // to widen in.
        if (side.sqrMagnitude() == 0.0F) {
            side = view.right;
        }
        const float t0 = at(index);
        const float t1 = at(index + 1);
        // Half the width goes to either side of the line. The blend runs by point index, not by
        // length: with four segments the second one starts at 0.25, however long the first was. In
        // a loop the closing segment ends on endWidth and endColor, back at the first point.
        const engine::Vector3 half0 = side * (0.5F * std::lerp(startWidth, endWidth, t0));
        const engine::Vector3 half1 = side * (0.5F * std::lerp(startWidth, endWidth, t1));
        const engine::Color color0 = engine::Color::LerpUnclamped(startColor, endColor, t0);
        const engine::Color color1 = engine::Color::LerpUnclamped(startColor, endColor, t1);
        AppendQuad(out, {Vertex(from - half0, color0, 0.0F, 0.0F, 1.0F),
                         Vertex(to - half1, color1, 0.0F, 0.0F, 1.0F),
                         Vertex(to + half1, color1, 0.0F, 0.0F, 1.0F),
                         Vertex(from + half0, color0, 0.0F, 0.0F, 1.0F)});
    }
}

void AppendGroundBlob(EffectMesh& out, engine::Vector3 centre, float radius, float opacity) {
    AppendRadialQuad(out, centre, engine::Vector3::right() * radius,
                     engine::Vector3::forward() * radius, engine::Color{0.0F, 0.0F, 0.0F, opacity},
                     kBlobEdge);
}

void AppendProjectorCone(EffectMesh& out, const ProjectorShape& shape, engine::Color color,
                         float groundHeight) {
    // Half the width and height of the frustum's cross-section at a distance. The field of view is
    // the full vertical angle in degrees, so 60 at distance 10 gives 10 * tan(30), about 5.77. An
    // orthographic projector has the same section at every distance.
    const auto halfExtent = [&shape](float distance) {
        const float halfHeight =
            shape.orthographic
                ? shape.orthographicSize
                : distance * std::tan(shape.fieldOfView * engine::Mathf::Deg2Rad * 0.5F);
        return engine::Vector2{halfHeight * shape.aspectRatio, halfHeight};
    };
    // Corners go round the section in the same order at each distance. That lets the near and far
    // corners of one index form an edge of the frustum, and neighbouring indices a side.
    const auto corners = [&](float distance) {
        const engine::Vector2 half = halfExtent(distance);
        std::array<engine::Vector3, 4> points{};
        const std::array<engine::Vector2, 4> signs = {
            engine::Vector2{-1.0F, -1.0F}, {1.0F, -1.0F}, {1.0F, 1.0F}, {-1.0F, 1.0F}};
        for (std::size_t index = 0; index < points.size(); ++index) {
            points[index] = shape.localToWorld.MultiplyPoint3x4(
                {signs[index].x * half.x, signs[index].y * half.y, distance});
        }
        return points;
    };
    const auto nearCorners = corners(shape.nearClipPlane);
    const auto farCorners = corners(shape.farClipPlane);
    // The patch has to be added before the colour's alpha is scaled for the beam, or it would be
    // dimmed by both factors. For a material alpha of 1 the patch gets 0.45, the beam 0.12 at the
    // near end and 0.024 at the far one.
    AppendGroundPatch(out, nearCorners, farCorners, groundHeight,
                      {color.r, color.g, color.b, color.a * kProjectorPatchOpacity});
    color.a *= kProjectorBeamOpacity;
    engine::Color farColor = color;
    farColor.a *= 0.2F;
    for (std::size_t side = 0; side < 4; ++side) {
        const std::size_t next = (side + 1) % 4;
        AppendQuad(out, {Vertex(nearCorners[side], color, 0.0F, 0.0F, 1.0F),
                         Vertex(farCorners[side], farColor, 0.0F, 0.0F, 1.0F),
                         Vertex(farCorners[next], farColor, 0.0F, 0.0F, 1.0F),
                         Vertex(nearCorners[next], color, 0.0F, 0.0F, 1.0F)});
    }
}

}  // namespace desktop
