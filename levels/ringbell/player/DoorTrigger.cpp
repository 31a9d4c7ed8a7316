/*
 * Turns colliders tagged AI entering and leaving the volume into DoorOpen and DoorClose calls on
 * the referenced door. Other tags are ignored, and the door itself drops a call that would not
 * change its state.
 */
#include "levels/ringbell/player/DoorTrigger.h"

#include "levels/ringbell/player/Door.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"

void DoorTrigger::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("door", door);
}

void DoorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("AI")) {
        return;
    }
    engine::Log::Debug("DoorOpen");
    if (Door* target = DoorOrLog()) {
        target->DoorOpen();
    }
}

void DoorTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("AI")) {
        return;
    }
    if (Door* target = DoorOrLog()) {
        target->DoorClose();
    }
}

// Null means the missing door has already been logged, so callers just skip their call.
Door* DoorTrigger::DoorOrLog() {
    Door* target = door.get();
    if (target == nullptr) {
        engine::Log::Error("DoorTrigger on " + gameObject().name() + " has no door");
    }
    return target;
}
