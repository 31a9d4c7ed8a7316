#pragma once

// Onlookers along the street: removed for good once the player has left them behind.

#include "platform/engine/core/Behaviour.h"

class Crowd : public engine::Behaviour {
public:
    float disableDistance = 15.0F;
    bool crowdState = true;

    void Fields(engine::FieldVisitor& v) override;
    void FixedUpdate() override;
};
