/*
 * Handles a won level: an interstitial at the start, then the button operations. Moving the level
 * number on and loading a scene are separate steps. SetLevelCompelete only stores the new number,
 * while NextLevel goes by the active scene's index and does not read that number.
 */
#include "shell/screens/LevelCompleted.h"

#include "ads/AdsManager.h"
#include "gamekit/Prefs.h"
#include "gamekit/RunningLevel.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"

void LevelCompleted::Operations(engine::OperationTable& table) {
    table.Add("SetLevelCompelete", &LevelCompleted::SetLevelCompelete);
    table.Add("Restart", &LevelCompleted::Restart);
    table.Add("Home", &LevelCompleted::Home);
    table.Add("NextLevel", &LevelCompleted::NextLevel);
}

void LevelCompleted::Start() {
    // Without an ads manager the screen goes on with no ad.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial();
    }
}

// The level in play knows its number; without one (a screen tried on its own) the stored number
// counts over the build's regular levels. The bonus level of the Play button moves no one on.
void LevelCompleted::SetLevelCompelete() {
    AdvanceLevelNumber(engine());
}

void LevelCompleted::AdvanceLevelNumber(engine::Engine& engine) {
    if (build_scenes::InPlayScene(engine)) {
        engine::Log::Info("currentLevel " + std::to_string(build_scenes::StoredLevel(engine)) +
                          " (the bonus level leaves it)");
        return;
    }
    RunningLevel* level = RunningLevel::Find();
    int currentLevel = level != nullptr ? level->levelNumber() : build_scenes::StoredLevel(engine);
    const int totalLevel =
        level != nullptr ? level->levelCount() : build_scenes::RegularLevelCount(engine);
    // Numbers run from 1 to totalLevel and then wrap: with 10 levels, 9 becomes 10 and 10 becomes
    // 1.
    currentLevel = currentLevel + 1;
    if (currentLevel > totalLevel) {
        currentLevel = 1;
    }
    // The running level gets the new number too, so that it agrees with the stored one.
    if (level != nullptr) {
        level->SetLevelNumber(currentLevel);
    }
    engine::Log::Info("currentLevel " + std::to_string(currentLevel));
    Prefs::Write(PrefKeys::CurrentLevel, currentLevel);
}

void LevelCompleted::Restart() {
    LoadingOverlay::LoadScene(engine().scenes().activeIndex());
}

void LevelCompleted::Home() {
    LoadingOverlay::LoadScene(build_scenes::kMainMenu);
}

void LevelCompleted::NextLevel() {
    // Scene indexes start at 0, so an index equal to sceneCount is one past the end: with 12
    // scenes, scene 10 leads to 11, and 11 leads to the menu.
    const int next = engine().scenes().activeIndex() + 1;
    LoadingOverlay::LoadScene(next == engine().scenes().sceneCount() ? build_scenes::kMainMenu
                                                                     : next);
}
