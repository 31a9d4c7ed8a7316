#pragma once

// Connects a trigger volume to whatever the level data binds: the event fires when the
// player's collider enters this object's trigger.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/BoundEvent.h"

class PlayerEntersTrigger : public engine::Behaviour {
public:
    engine::BoundEvent onPlayerEnter;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
