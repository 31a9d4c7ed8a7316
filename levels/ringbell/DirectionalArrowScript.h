#pragma once

// The arrow over the player that turns towards the current target.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class DirectionalArrowScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float damping = 5.0F;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};
