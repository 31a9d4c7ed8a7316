/*
 * Tells the linked bell when the player enters or leaves this volume, and ignores other colliders.
 * The link comes from the scene data, and both handlers read it through BellOf.
 */
#include "levels/ringbell/player/BellTrigger.h"

#include "levels/ringbell/player/BellRing.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"

namespace {

// Logs a missing link under the trigger's name and returns null, which makes the handlers do
// nothing; the error thus comes back at each crossing by the player.
BellRing* BellOf(const BellTrigger& trigger) {
    BellRing* bell = trigger.bellRing.get();
    if (bell == nullptr) {
        engine::Log::Error("BellTrigger on " + trigger.gameObject().name() + " has no bell");
    }
    return bell;
}

}  // namespace

void BellTrigger::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("bellRing", bellRing);
}

void BellTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (BellRing* bell = BellOf(*this)) {
        bell->TriggerEnter();
    }
}

void BellTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (BellRing* bell = BellOf(*this)) {
        bell->TriggerExit();
    }
}
