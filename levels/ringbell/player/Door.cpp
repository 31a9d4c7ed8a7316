/*
 * Plays a door's opening and closing through a two-state guard: a call acts only from the opposite
 * state, so two opens in a row fire the animator once. The operation names and the animator
 * triggers are the same strings.
 */
#include "levels/ringbell/player/Door.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"

void Door::Operations(engine::OperationTable& table) {
    table.Add("DoorOpen", &Door::DoorOpen);
    table.Add("DoorClose", &Door::DoorClose);
}

void Door::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("doorState", doorState);
    v.Field("animator", animator);
}

void Door::DoorOpen() {
    if (doorState != DoorState::Closed) {
        return;
    }
    doorState = DoorState::Opened;
    Fire("DoorOpen");
}

void Door::DoorClose() {
    if (doorState != DoorState::Opened) {
        return;
    }
    doorState = DoorState::Closed;
    Fire("DoorClose");
}

void Door::Fire(const char* trigger) {
    // Without an animator the door still changes state, just with nothing to see.
    if (engine::Animator* animation = animator.get()) {
        animation->SetTrigger(trigger);
    }
}
