/*
 * Shows an interstitial when the end screen starts and reloads the active scene for its buttons.
 * Moving on differs from replaying only in the stored model index, which has to be written before
 * the reload because the reloaded level picks its candy by it.
 */
#include "levels/candy/LevelEnd.h"

#include "ads/AdsManager.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/flow/LoadingOverlay.h"

void LevelEnd::Operations(engine::OperationTable& table) {
    table.Add("ShowAd", &LevelEnd::ShowAd);
    table.Add("NextModel", &LevelEnd::NextModel);
    table.Add("RestartLevel", &LevelEnd::RestartLevel);
}

void LevelEnd::Start() {
    ShowAd();
}

void LevelEnd::ShowAd() {
    // Only a facade that is already there: an end screen must not bring one up.
    if (!AdsManager::IsInstanceNull()) {
        AdsManager::Instance()->ShowInterstitial();
    }
}

void LevelEnd::NextModel() {
    Prefs::Write(PrefKeys::CandyModeHandler, Prefs::Read(PrefKeys::CandyModeHandler) + 1);
    RestartLevel();
}

void LevelEnd::RestartLevel() {
    LoadingOverlay::LoadScene(engine().scenes().activeIndex());
}
