#pragma once

// LineRenderer: a line through a list of points (a shot's beam), drawn while enabled. The
// points are world positions, or positions in the object's own space when useWorldSpace is
// off. Width and colour run from the first point to the last.

#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    std::vector<Vector3> positions = {Vector3::zero(), Vector3::forward()};
    float startWidth = 0.1F;
    float endWidth = 0.1F;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; a negative count empties the line.
    void SetPositionCount(int count);
    // An index outside the points is refused with a log line.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    // The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    void Fields(FieldVisitor& visitor) override;

private:
    bool Fits(int index, const char* operation) const;
};

}  // namespace engine
