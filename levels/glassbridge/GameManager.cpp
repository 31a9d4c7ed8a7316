/*
 * Turns each level state into what the player sees: the matching screen, the start of the bridge
 * or the death animation. The handlers call CanvasManager directly, so its instance must exist
 * before the first state change.
 */
#include "levels/glassbridge/GameManager.h"

#include "levels/glassbridge/CanvasManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"

namespace TG {

void GameManager::Operations(engine::OperationTable& table) {
    AddStateOperations(table);
}

void GameManager::Fields(engine::FieldVisitor& v) {
    LevelStateMachine::Fields(v);
    v.Field("temperedGlassHandler", temperedGlassHandler);
    v.Field("levelHandler", levelHandler);
    v.Field("player", player);
}

void GameManager::InitState() {
    CanvasManager::Instance()->GameInit();
}

void GameManager::PlayState() {
    CanvasManager::Instance()->PlayState();
    // Entering Play does not yet allow jumps: Jump checks the level handler's own state, which is
    // separate from this one.
    if (LevelManager_TemperedGlass* level = levelHandler.get()) {
        level->LevelStart();
    }
}

void GameManager::CompletedState() {
    CanvasManager::Instance()->LevelCompleted(1.0F);
}

void GameManager::FailedState() {
    if (MoveAiOnGlass* character = player.get()) {
        if (engine::Animator* animation = character->animator.get()) {
            animation->SetTrigger("Death");
        }
    }
    // The one-second argument leaves the death animation time to be seen.
    CanvasManager::Instance()->LevelFailed(1.0F);
}

// Follows the player held by the level handler, not this class's own player field; null when
// either link is missing.
engine::Transform* GameManager::cameraTarget() const {
    const LevelManager_TemperedGlass* level = levelHandler.get();
    MoveAiOnGlass* character = level != nullptr ? level->player.get() : nullptr;
    return character != nullptr ? &character->transform() : nullptr;
}

}  // namespace TG
