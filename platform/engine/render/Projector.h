#pragma once

// A light projector: casts its material's colour onto what lies inside its frustum along the
// object's forward (a security camera's cone on the ground). The material is shared, not
// copied: tinting it tints every projector that uses it.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Material.h"

namespace engine {

class Projector final : public Behaviour {
public:
    Ref<Material> material;
    // Vertical, in degrees; unused when orthographic.
    float fieldOfView = 60.0F;
    float aspectRatio = 1.0F;
    float nearClipPlane = 0.1F;
    float farClipPlane = 100.0F;
    bool orthographic = false;
    // Half the height of the box when orthographic.
    float orthographicSize = 10.0F;

    void Fields(FieldVisitor& visitor) override;
};

}  // namespace engine
