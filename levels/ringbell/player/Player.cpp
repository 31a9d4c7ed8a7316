/*
 * Passes a volume's triggerType to the controller when the rig meets a trigger collider whose
 * object is named Trigger and carries a PlayerTrigger. Other colliders are ignored without a log
 * line.
 */
#include "levels/ringbell/player/Player.h"

#include "levels/ringbell/player/Controller.h"
#include "levels/ringbell/player/PlayerTrigger.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"

void Player::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("controller", controller);
    v.Field("trigger_", trigger_);
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!other.isTrigger() || other.gameObject().name() != "Trigger") {
        return;
    }
    const PlayerTrigger* volume = other.GetComponent<PlayerTrigger>();
    if (volume == nullptr) {
        return;
    }
    // Set before the controller is called, because its ring routine reads trigger_ to find where
    // to stand.
    trigger_ = other.transform();
    Controller* rig = controller.get();
    if (rig == nullptr) {
        engine::Log::Error("Player on " + gameObject().name() + " has no controller");
        return;
    }
    rig->PlayerAnimState(volume->triggerType);
}
