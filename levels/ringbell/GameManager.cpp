#include "levels/ringbell/GameManager.h"

#include "analytics/AnalyticsManager.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/finish/CameraManager.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "levels/ringbell/finish/FinishPoint.h"
#include "levels/ringbell/player/PlayerCharacter.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/Prefs.h"
#include "shell/flow/BuildScenes.h"
#include "shell/screens/LevelCompleted.h"
#include "shell/screens/LevelFailed.h"
#include "shell/screens/PausePopUp.h"

namespace {

void SetActive(engine::Component* screen, bool active) {
    if (screen != nullptr) {
        screen->gameObject().SetActive(active);
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

void GameManager::Operations(engine::OperationTable& table) {
    table.Add("GameStateManager",
              static_cast<void (GameManager::*)()>(&GameManager::GameStateManager));
}

void GameManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("cameraManager", cameraManager);
    v.Field("playerAnimator", playerAnimator);
    v.Field("LM", LM);
    v.Field("directionalArrow", directionalArrow);
    v.Field("finishPoint", finishPoint);
    v.Field("policeManager", policeManager);
}

void GameManager::Awake() {
    GM = this;
}

void GameManager::Start() {
    GameStateManager(GameState::InitState);
}

void GameManager::GameStateManager() {
    switch (gameState) {
        case GameState::InitState:
            InitState();
            break;
        case GameState::LevelCompleted:
            LevelCompleted();
            break;
        case GameState::LevelFailed:
            LevelFailed();
            break;
        case GameState::PauseState:
            GamePause();
            break;
        case GameState::None:
        case GameState::Start:
        case GameState::ResumeGame:
            break;
    }
}

void GameManager::GameStateManager(GameState state) {
    gameState = state;
    GameStateManager();
}

void GameManager::GameStateManager(float delay) {
    Invoke("GameStateManager", delay);
}

void GameManager::GameStateManager(GameState state, float delay) {
    gameState = state;
    GameStateManager(delay);
}

void GameManager::InitState() {
    currentLevel = Prefs::Read(PrefKeys::CurrentLevel);
    totalLevel = build_scenes::RegularLevelCount(engine());
    if (FadeEffect* fade = CanvasManager::CM ? CanvasManager::CM->fadeEffect.get() : nullptr) {
        fade->FadeOut();
    }
    if (LevelManager* objectives = LM.get()) {
        objectives->InitLevelManager();
    }
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        hud->InitCanvasManager();
    }
    GameStateManager(GameState::Start);
    AnalyticsManager::GA_Event(GAEvent::Started, LevelEventNumber(currentLevel));
}

void GameManager::LevelCompleted() {
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        SetActive(hud->levelCompleted.get(), true);
        SetActive(hud->HUD.get(), false);
    }
    AnalyticsManager::GA_Event(GAEvent::Completed, LevelEventNumber(currentLevel));
}

void GameManager::LevelFailed() {
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        SetActive(hud->levelFailed.get(), true);
        SetActive(hud->HUD.get(), false);
    }
    AnalyticsManager::GA_Event(GAEvent::Failed, LevelEventNumber(currentLevel));
}

void GameManager::GamePause() {
    engine().time().SetTimeScale(0.0F);
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        SetActive(hud->pausePopUp.get(), true);
        SetActive(hud->HUD.get(), false);
    }
}
