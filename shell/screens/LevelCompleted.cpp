#include "shell/screens/LevelCompleted.h"

#include "ads/AdsManager.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/Prefs.h"
#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"

void LevelCompleted::Operations(engine::OperationTable& table) {
    table.Add("SetLevelCompelete", &LevelCompleted::SetLevelCompelete);
    table.Add("Restart", &LevelCompleted::Restart);
    table.Add("Home", &LevelCompleted::Home);
    table.Add("NextLevel", &LevelCompleted::NextLevel);
}

void LevelCompleted::Start() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial();
    }
}

// A street advances its own manager's level; the other levels advance the stored one, over the
// build's regular levels.
void LevelCompleted::SetLevelCompelete() {
    GameManager* gm = GameManager::GM.get();
    int currentLevel = gm != nullptr ? gm->currentLevel : Prefs::Read(PrefKeys::CurrentLevel);
    const int totalLevel =
        gm != nullptr ? gm->totalLevel : build_scenes::RegularLevelCount(engine());
    currentLevel = currentLevel + 1;
    if (currentLevel > totalLevel) {
        currentLevel = 1;
    }
    if (gm != nullptr) {
        gm->currentLevel = currentLevel;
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
    const int next = engine().scenes().activeIndex() + 1;
    LoadingOverlay::LoadScene(next == engine().scenes().sceneCount() ? build_scenes::kMainMenu
                                                                     : next);
}
