/*
 * Shows an interstitial at the start if there is an ads manager, then leaves by reloading the
 * active scene or loading the main menu.
 */
#include "shell/screens/LevelFailed.h"

#include "ads/AdsManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"

void LevelFailed::Operations(engine::OperationTable& table) {
    table.Add("Restart", &LevelFailed::Restart);
    table.Add("Home", &LevelFailed::Home);
}

void LevelFailed::Start() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial();
    }
}

void LevelFailed::Restart() {
    LoadingOverlay::LoadScene(engine().scenes().activeIndex());
}

void LevelFailed::Home() {
    // The time scale belongs to the engine, not to the scene, so it is put back before leaving.
    engine().time().SetTimeScale(1.0F);
    LoadingOverlay::LoadScene(build_scenes::kMainMenu);
}
