/*
 * Runs a street from set-up to its end screen. The current state sits in gameState, and
 * GameStateManager runs its entry action: set-up, completed, failed or paused. The delayed
 * overloads go through Invoke, which finds the method by the name registered in Operations, so the
 * action is chosen from the state held when the delay ends. InitState fixes the analytics label
 * that the end states reuse. ExitReached and LevelManager's PlayerDetected lead to those end
 * states, while Pause and Resume set a state aside and put it back.
 */
#include "levels/ringbell/GameManager.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/LevelAnalytics.h"
#include "levels/common/CameraManager.h"
#include "levels/common/FinishPoint.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/flow/BuildScenes.h"
#include "shell/screens/LevelCompleted.h"
#include "shell/screens/LevelFailed.h"
#include "shell/screens/PausePopUp.h"

namespace {

// Accepts null, so an unset screen is simply skipped. It switches the screen's whole game object,
// not just the component.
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
    // The cast picks the overload without arguments, since the bare name is ambiguous. The string
    // has to match the one given to Invoke in GameStateManager(float).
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
    // Set in Awake because InitState, run from Start, leads to code that reads GM, such as
    // LevelManager::ShowCurrentTarget.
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
        // These states have no entry action; storing them is the whole change.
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
    // The state counts from this moment although its action waits: a stored LevelCompleted already
    // makes FollowAI::OnTriggerEnter ignore the player.
    gameState = state;
    GameStateManager(delay);
}

void GameManager::InitState() {
    currentLevel = build_scenes::StoredLevel(engine());
    totalLevel = build_scenes::RegularLevelCount(engine());
    // Worked out once, so Started, Completed and Failed carry the same label even if
    // SetLevelNumber changes currentLevel in between.
    levelEvent_ = build_scenes::InPlayScene(engine()) ? std::string(kBonusLevelEvent)
                                                      : LevelEventNumber(currentLevel);
    if (FadeEffect* fade = CanvasManager::CM ? CanvasManager::CM->fadeEffect.get() : nullptr) {
        fade->FadeOut();
    }
    if (LevelManager* objectives = LM.get()) {
        objectives->InitLevelManager();
    }
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        hud->InitCanvasManager();
    }
    // Only now does MassageBox::ShowMassage accept text, as it requires Start; a message asked for
    // during the set-up above is dropped.
    GameStateManager(GameState::Start);
    AnalyticsManager::GA_Event(GAEvent::Started, levelEvent_);
    BrimoSDKSlim::ReportLevelStarted(currentLevel);
}

void GameManager::LevelCompleted() {
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        SetActive(hud->levelCompleted.get(), true);
        SetActive(hud->HUD.get(), false);
    }
    AnalyticsManager::GA_Event(GAEvent::Completed, levelEvent_);
    BrimoSDKSlim::ReportLevelWon();
}

void GameManager::LevelFailed() {
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        SetActive(hud->levelFailed.get(), true);
        SetActive(hud->HUD.get(), false);
    }
    AnalyticsManager::GA_Event(GAEvent::Failed, levelEvent_);
    BrimoSDKSlim::ReportLevelFailed(currentLevel);
}

void GameManager::GamePause() {
    engine().time().SetTimeScale(0.0F);
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        SetActive(hud->pausePopUp.get(), true);
        SetActive(hud->HUD.get(), false);
    }
}

void GameManager::Pause() {
    // A second Pause would overwrite heldState_ with PauseState, and Resume could then no longer
    // leave the pause.
    if (gameState == GameState::PauseState) {
        return;
    }
    heldState_ = gameState;
    CanvasManager* hud = CanvasManager::CM.get();
    // Read before the state change below, as GamePause hides the HUD and the answer would then be
    // false.
    hudShown_ = hud != nullptr && hud->HUD && hud->HUD->activeSelf();
    if (hud != nullptr && hud->massageBox) {
        hud->massageBox->DisableMassage();
    }
    GameStateManager(GameState::PauseState);
}

// Back to the state the pause interrupted, so an end screen that was due still comes; a state
// set during the pause stands. The HUD comes back only if the pause hid it.
void GameManager::Resume() {
    if (gameState == GameState::PauseState) {
        // Assigned directly, without the entry action: passing a held LevelCompleted to
        // GameStateManager would open the screen and send the event at once, on top of the delayed
        // call.
        gameState = heldState_;
    }
    if (CanvasManager* hud = CanvasManager::CM.get(); hud != nullptr && hud->HUD && hudShown_) {
        hud->HUD->SetActive(true);
    }
}

// The exit with the objective complete: the dance on the exit's spot, and the completed state a
// second later.
void GameManager::ExitReached(FinishPoint& exit) {
    CanvasManager* hud = CanvasManager::CM.get();
    if (LM == nullptr) {
        engine::Log::Error("FinishPoint on " + exit.gameObject().name() +
                           ": a street exit needs the street's GameManager and LevelManager");
        return;
    }
    if (!LM->isObjectiveComplete) {
        if (hud != nullptr && hud->massageBox) {
            hud->massageBox->ShowMassage("Complete Your Objective");
        }
        // The exit's collider is left on here, so the player can come back once the objective is
        // complete.
        return;
    }
    if (DirectionalArrowScript* arrow = directionalArrow.get()) {
        arrow->gameObject().SetActive(false);
    }
    // With its collider off, the exit can't be entered again during the second before the
    // completed state runs.
    if (auto* own = exit.GetComponent<engine::Collider>()) {
        own->SetEnabled(false);
    }
    if (exit.transform().childCount() > 0) {
        exit.transform().GetChild(0).gameObject().SetActive(false);
    }
    if (hud != nullptr) {
        if (MassageBox* message = hud->massageBox.get()) {
            message->DisableMassage();
        }
        if (FadeEffect* fade = hud->fadeEffect.get()) {
            fade->FadeOut();
        }
    }
    if (PlayerCharacter* player = playerAnimator.get()) {
        player->transform().SetPositionAndRotation(exit.transform().position(),
                                                   exit.transform().rotation());
        player->SillyDancing();
    }
    GameStateManager(GameState::LevelCompleted, 1.0F);
}
