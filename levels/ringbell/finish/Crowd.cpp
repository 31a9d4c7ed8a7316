/*
 * Destroys its own object in a physics step once the player is farther away than disableDistance.
 * The distance is a straight line in any direction, and nothing happens while there is no player.
 */
#include "levels/ringbell/finish/Crowd.h"

#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"

void Crowd::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("disableDistance", disableDistance);
}

void Crowd::FixedUpdate() {
    const PlayerCharacter* player =
        GameManager::GM ? GameManager::GM->playerAnimator.get() : nullptr;
    if (player == nullptr || !crowdState) {
        return;
    }
    if (engine::Vector3::Distance(player->transform().position(), transform().position()) >
        disableDistance) {
        engine().Destroy(gameObject());
        // Keeps a further step from asking for the same destruction again.
        crowdState = false;
    }
}
