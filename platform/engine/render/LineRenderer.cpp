/*
 * Keeps a line's points and gives them out in world space. Access to a single point goes through
 * one shared index check, while the whole list can be replaced without it.
 */
#include "platform/engine/render/LineRenderer.h"

#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Shrinking drops points from the end; the others keep their positions.
    positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

bool LineRenderer::Fits(int index, const char* operation) const {
    // The sign is tested here because the callers cast the index to an unsigned type. With 3
    // points, 0 to 2 pass; an empty line refuses every index.
    if (index >= 0 && index < positionCount()) {
        return true;
    }
    Log::Error(gameObject().transform().HierarchyPath() + ": LineRenderer." + operation + "(" +
               std::to_string(index) + ") is outside its " + std::to_string(positions.size()) +
               " points");
    return false;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (Fits(index, "SetPosition")) {
        positions[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    // A refused read gives the origin, which looks the same as a real point there.
    return Fits(index, "GetPosition") ? positions[static_cast<std::size_t>(index)]
                                      : Vector3::zero();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    // The points follow the transform as it is now, so the result is out of date once the object
    // moves. `loop` adds no closing point.
    std::vector<Vector3> world;
    world.reserve(positions.size());
    for (const Vector3& point : positions) {
        world.push_back(transform().TransformPoint(point));
    }
    return world;
}

void LineRenderer::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    visitor.Field("positions", positions);
    visitor.Field("startWidth", startWidth);
    visitor.Field("endWidth", endWidth);
    visitor.Field("startColor", startColor);
    visitor.Field("endColor", endColor);
    visitor.Field("useWorldSpace", useWorldSpace);
    visitor.Field("loop", loop);
}

}  // namespace engine
