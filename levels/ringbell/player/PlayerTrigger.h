#pragma once

// A volume that puts the trigger-driven rig into a state when it walks in.

#include "levels/ringbell/player/Controller.h"
#include "platform/engine/core/Behaviour.h"

class PlayerTrigger : public engine::Behaviour {
public:
    Controller::PlayerState triggerType = Controller::PlayerState::Idle;

    void Fields(engine::FieldVisitor& v) override;
};
