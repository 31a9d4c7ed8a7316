/*
 * Turns what happens in the race into one result: LevelComplete or LevelFailed sets gameState,
 * locks the player's controls and schedules the matching popup. gameState is shared with
 * RLightGLight_Handler, which itself sets Play, Paused and the Failed of a time-out, and which
 * stops its cycle once the race has ended. LevelStart reports the start and leaves the rest to the
 * handler's InitGame.
 */
#include "levels/redlight/LevelManager_RedLight_Run.h"

#include "analytics/LevelAnalytics.h"
#include "levels/common/CanvasManagaer_RedLight.h"
#include "levels/common/FinishPoint.h"
#include "levels/common/IRagdoll.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "shell/flow/BuildScenes.h"
#include "shell/screens/LevelFailed.h"

namespace {

constexpr double kPopupDelay = 5.0;

// The doll's song, which sets the light.
engine::AudioSource* Song() {
    // Null when there is no handler or it has no audio source; Pause and Resume then change only
    // the time scale.
    const RLightGLight_Handler* lights = RLightGLight_Handler::FindInstance();
    return lights != nullptr ? lights->audioSource_.get() : nullptr;
}

}  // namespace

// The two popup names are the strings passed to Invoke below, so the spellings have to agree.
void LevelManager_RedLight_Run::Operations(engine::OperationTable& table) {
    table.Add("LevelStart", &LevelManager_RedLight_Run::LevelStart);
    table.Add("LevelComplete", &LevelManager_RedLight_Run::LevelComplete);
    table.Add("LevelFailed", &LevelManager_RedLight_Run::LevelFailed);
    table.Add("LevelCompletedPopup", &LevelManager_RedLight_Run::LevelCompletedPopup);
    table.Add("LevelFailedPopup", &LevelManager_RedLight_Run::LevelFailedPopup);
}

void LevelManager_RedLight_Run::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("gameState", gameState);
    v.Field("canvasManagaer_RedLight", canvasManagaer_RedLight);
    v.Field("player", player);
    v.Field("finishPoint", finishPoint);
}

void LevelManager_RedLight_Run::LevelStart() {
    BrimoSDKSlim::ReportLevelStarted(build_scenes::StoredLevel(engine()));
    if (RLightGLight_Handler* lights = RLightGLight_Handler::Instance()) {
        lights->InitGame();
    }
}

void LevelManager_RedLight_Run::LevelComplete() {
    // A player who slides over the line after being shot stays failed, and a second crossing
    // neither reports nor schedules anything.
    if (gameState == GameState::Completed || gameState == GameState::Failed) {
        return;
    }
    gameState = GameState::Completed;
    BrimoSDKSlim::ReportLevelWon();
    if (PlayerCharacter* character = player.get()) {
        character->ControlLockState(true);
        character->SillyDancing();
    } else {
        engine::Log::Error("LevelManager_RedLight_Run: there is no player to dance");
    }
    Invoke("LevelCompletedPopup", kPopupDelay);
}

void LevelManager_RedLight_Run::LevelFailed() {
    // Both the shot on red and a runner's fall may end the race: report the end once.
    if (gameState != GameState::Completed && gameState != GameState::Failed) {
        BrimoSDKSlim::ReportLevelFailed(build_scenes::StoredLevel(engine()));
    }
    // From here on the steps run even if the state was already Failed: the time-out sets Failed
    // first and relies on this call for the fall and the popup.
    gameState = GameState::Failed;
    PlayerCharacter* character = player.get();
    // A ragdoll takes precedence, and the Death trigger serves a character without one. With no
    // player at all the popup is still scheduled, so the race doesn't hang without an end screen.
    if (character == nullptr) {
        engine::Log::Error("LevelManager_RedLight_Run: there is no player to fall");
    } else if (auto* ragdoll = character->GetComponent<IRagdoll>()) {
        ragdoll->RagdollState(true);
    } else if (engine::Animator* animation = character->animator.get()) {
        animation->SetTrigger("Death");
    }
    Invoke("LevelFailedPopup", kPopupDelay);
    if (character != nullptr) {
        character->ControlLockState(true);
    }
}

void LevelManager_RedLight_Run::LevelCompletedPopup() {
    // A missing canvas and a canvas without the screen both end as null and give the same error.
    CanvasManagaer_RedLight* screens = canvasManagaer_RedLight.get();
    engine::GameObject* completed = screens != nullptr ? screens->levelCompleted.get() : nullptr;
    if (completed == nullptr) {
        engine::Log::Error("LevelManager_RedLight_Run: there is no level-completed screen to show");
        return;
    }
    completed->SetActive(true);
}

void LevelManager_RedLight_Run::LevelFailedPopup() {
    // The leading :: below picks the screen class; inside this class plain LevelFailed is the
    // member function.
    CanvasManagaer_RedLight* screens = canvasManagaer_RedLight.get();
    ::LevelFailed* failed = screens != nullptr ? screens->levelFailed.get() : nullptr;
    if (failed == nullptr) {
        engine::Log::Error("LevelManager_RedLight_Run: there is no level-failed screen to show");
        return;
    }
    failed->gameObject().SetActive(true);
}

void LevelManager_RedLight_Run::FinishLine(FinishPoint& /*line*/, engine::Collider& other) {
    // Guards the unchecked Instance() below. Without a handler a crossing counts for nobody, the
    // player included.
    if (RLightGLight_Handler::IsInstanceNull()) {
        return;
    }
    const engine::GameObject& crossing = other.gameObject();
    if (crossing.CompareTag("Player")) {
        LevelComplete();
    } else if (crossing.CompareTag("AI")) {
        // Once off the list, a runner also misses the later Walk and Idle changes and keeps the
        // animation it has.
        if (AiHolder* runners = RLightGLight_Handler::Instance()->aiHolder.get()) {
            runners->RemoveCharacterFromList(other.gameObject());
        }
    }
}

void LevelManager_RedLight_Run::StopLine(FinishPoint& /*line*/, engine::Collider& other) {
    const engine::GameObject& crossing = other.gameObject();
    if (crossing.CompareTag("Player") || !crossing.CompareTag("AI")) {
        return;
    }
    engine::Log::Info("Ai");
    // Only the animation changes here; taking a runner off the list is left to FinishLine.
    if (MoveAi* runner = crossing.GetComponent<MoveAi>()) {
        runner->SetAnimation(AnimType::Stop);
    }
}

int LevelManager_RedLight_Run::levelNumber() const {
    return build_scenes::StoredLevel(engine());
}

int LevelManager_RedLight_Run::levelCount() const {
    return build_scenes::RegularLevelCount(engine());
}

// The handler times the green light in game time while the song plays beside it, so both have to
// stop and go on together or red would no longer fall at the song's end.
void LevelManager_RedLight_Run::Pause() {
    engine().time().SetTimeScale(0.0F);
    if (engine::AudioSource* song = Song()) {
        song->Pause();
    }
}

void LevelManager_RedLight_Run::Resume() {
    // The scale goes back to 1, whatever it was before Pause.
    engine().time().SetTimeScale(1.0F);
    if (engine::AudioSource* song = Song()) {
        song->UnPause();
    }
}
