#include "levels/glassbridge/GameManager.h"

#include "levels/glassbridge/CanvasManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"

namespace TG {

void GameManager::Operations(engine::OperationTable& table) {
    table.Add("SwitchState", &GameManager::SwitchState);
}

void GameManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("temperedGlassHandler", temperedGlassHandler);
    v.Field("levelHandler", levelHandler);
    v.Field("player", player);
}

void GameManager::Start() {
    SwitchGameState(GameState::Init, 0.0F);
}

void GameManager::SwitchGameState(GameState state, float delay) {
    gameState = state;
    SwitchGameState(delay);
}

void GameManager::SwitchGameState(float delay) {
    StartRoutine("SwitchState", engine::Value{delay});
}

engine::Routine GameManager::SwitchState(float delay) {
    co_await engine::WaitForSeconds(delay);
    switch (gameState) {
        case GameState::Init:
            InitState();
            break;
        case GameState::Play:
            PlayState();
            break;
        case GameState::Completed:
            CompletedState();
            break;
        case GameState::Failed:
            FailedState();
            break;
        case GameState::Paused:
            break;
    }
}

void GameManager::InitState() {
    CanvasManager::Instance()->GameInit();
}

void GameManager::PlayState() {
    CanvasManager::Instance()->PlayState();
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
    CanvasManager::Instance()->LevelFailed(1.0F);
}

void GameManager::PausedState() {
}

}  // namespace TG
