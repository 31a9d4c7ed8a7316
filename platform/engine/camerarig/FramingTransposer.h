#pragma once

// The body of a following virtual camera: it keeps the camera at an offset from its target in
// world space (`followOffset`; its height is what a zoom changes), easing towards it per axis.
// A damping of d seconds closes 99 % of the gap in d seconds; 0 sticks to the target. `framing`
// scales the offset for a moment's close-up (1 normally), so a close-up and a zoom, each writing
// its own field, never undo each other.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Math.h"

namespace engine {

class FramingTransposer final : public Component {
public:
    Vector3 followOffset{0.0F, 20.0F, -10.0F};
    Vector3 damping{1.0F, 1.0F, 1.0F};
    float framing = 1.0F;

    // Where the camera sits from its target now.
    Vector3 offset() const { return followOffset * framing; }

    void Fields(FieldVisitor& visitor) override;

    Vector3 Place(Vector3 current, Vector3 target, float deltaTime) const;
};

}  // namespace engine
