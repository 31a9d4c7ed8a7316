#pragma once

// Follows the player over the ground at a fixed height.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class Tracker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> player;
    float hight = 1.0F;

    void Fields(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
};
