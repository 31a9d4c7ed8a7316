/*
 * Holds the glass level's second state, the one MoveAiOnGlass and FinalLeap consult before a jump,
 * next to the state of TG::GameManager. LevelStart sets off the bridge's hint, and the remaining
 * methods record an ending and bring up its screen. Screens and player are optional references,
 * and a missing one merely skips its step.
 */
#include "levels/glassbridge/LevelManager_TemperedGlass.h"

#include "levels/common/CanvasManagaer_RedLight.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "shell/screens/LevelFailed.h"

void LevelManager_TemperedGlass::Operations(engine::OperationTable& table) {
    table.Add("LevelStart", &LevelManager_TemperedGlass::LevelStart);
    table.Add("LevelComplete", &LevelManager_TemperedGlass::LevelComplete);
    table.Add("LevelFailed", &LevelManager_TemperedGlass::LevelFailed);
    table.Add("LevelFailedPopup", &LevelManager_TemperedGlass::LevelFailedPopup);
}

void LevelManager_TemperedGlass::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("gameState", gameState);
    v.Field("canvasManagaer_RedLight", canvasManagaer_RedLight);
    v.Field("player", player);
}

// Reaches the bridge through the manager and its glass handler; a gap anywhere in that chain ends
// in the same error. The state is left as it is, so starting the hint does not by itself open the
// gate.
void LevelManager_TemperedGlass::LevelStart() {
    const TG::GameManager* level = TG::GameManager::Instance();
    TemperedGlassHandler* progress = level ? level->temperedGlassHandler.get() : nullptr;
    GlassBrdgeHandler* bridge = progress ? progress->brdgeHandler.get() : nullptr;
    if (bridge == nullptr) {
        engine::Log::Error("LevelManager_TemperedGlass: the level has no bridge to start");
        return;
    }
    bridge->GlowUnTemperedGlasses_();
}

void LevelManager_TemperedGlass::LevelComplete() {
    // A level that has already ended keeps its result, and a repeated call does nothing.
    if (gameState == GameState::Completed || gameState == GameState::Failed) {
        return;
    }
    gameState = GameState::Completed;
    if (CanvasManagaer_RedLight* screens = canvasManagaer_RedLight.get()) {
        if (engine::GameObject* completed = screens->levelCompleted.get()) {
            completed->SetActive(true);
        }
    }
}

void LevelManager_TemperedGlass::LevelFailed() {
    engine::Log::Info("Death-------------");
    // Set at once, although the popup comes later, so code reading the state sees the failure
    // without delay.
    gameState = GameState::Failed;
    if (MoveAiOnGlass* character = player.get()) {
        if (engine::Animator* animation = character->animator.get()) {
            animation->SetTrigger("Death");
        }
    }
    // Waits a second so that the death animation plays before the popup covers it.
    Invoke("LevelFailedPopup", 1.0);
}

void LevelManager_TemperedGlass::LevelFailedPopup() {
    if (CanvasManagaer_RedLight* screens = canvasManagaer_RedLight.get()) {
        // The leading colons pick the screen class; inside this class the plain name means the
        // method.
        if (::LevelFailed* failed = screens->levelFailed.get()) {
            failed->gameObject().SetActive(true);
        }
    }
}
