/*
 * Lets only colliders tagged Player through to the bound event, which fires again on every new
 * entry.
 */
#include "levels/ringbell/finish/PlayerEntersTrigger.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/physics/Collider.h"

void PlayerEntersTrigger::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("onPlayerEnter", onPlayerEnter);
}

void PlayerEntersTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) {
        onPlayerEnter.Invoke();
    }
}
