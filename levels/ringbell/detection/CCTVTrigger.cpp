/*
 * Passes the player's crossings of the trigger volume on to the linked camera, and ignores other
 * colliders. Crossings outside the Start state are dropped too, so the camera then keeps the sight
 * it had until the next one that counts.
 */
#include "levels/ringbell/detection/CCTVTrigger.h"

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/detection/CCTVCamera.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/physics/Collider.h"

namespace {

bool PlayerInPlay(const engine::Collider& other) {
    const GameManager* gm = GameManager::GM.get();
    return other.CompareTag("Player") && gm != nullptr &&
           gm->gameState == GameManager::GameState::Start;
}

}  // namespace

void CCTVTrigger::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("cam", cam);
}

void CCTVTrigger::OnTriggerEnter(engine::Collider& other) {
    if (cam && PlayerInPlay(other)) {
        cam->TriggetEnter();
    }
}

void CCTVTrigger::OnTriggerExit(engine::Collider& other) {
    if (cam && PlayerInPlay(other)) {
        cam->TriggerExit();
    }
}
