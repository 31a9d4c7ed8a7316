/*
 * Copies the player's isSneaking to the two button faces every frame, showing one and hiding the
 * other. Polling in LateUpdate picks up a change made in the same frame's Update.
 */
#include "levels/ringbell/player/SneakButtonFace.h"

#include <utility>

#include "levels/common/PlayerCharacter.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

void SneakButtonFace::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("player", player);
    v.Field("onFace", onFace);
    v.Field("offFace", offFace);
}

void SneakButtonFace::LateUpdate() {
    const PlayerCharacter* walker = player.get();
    // Without a player the button shows offFace.
    const bool sneaking = walker != nullptr && walker->isSneaking;
    for (const auto& [face, shown] :
         {std::pair{onFace.get(), sneaking}, std::pair{offFace.get(), !sneaking}}) {
        if (face != nullptr && face->activeSelf() != shown) {
            face->SetActive(shown);
        }
    }
}
