#pragma once

// The doorway's volume: characters walking through it open the door; the player does not.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class Door;

class DoorTrigger : public engine::Behaviour {
public:
    engine::Ref<Door> door;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    Door* DoorOrLog();
};
