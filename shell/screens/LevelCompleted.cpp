#include "shell/screens/LevelCompleted.h"

#include "ads/AdsManager.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/Prefs.h"
#include "shell/flow/LoadingOverlay.h"

namespace {

constexpr int kMainMenuScene = 1;

}  // namespace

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

void LevelCompleted::SetLevelCompelete() {
    GameManager* gm = GameManager::GM.get();
    if (gm == nullptr) {
        engine::Log::Error("SetLevelCompelete: this scene has no street game manager");
        return;
    }
    gm->currentLevel = gm->currentLevel + 1;
    if (gm->currentLevel > gm->totalLevel) {
        gm->currentLevel = 1;
    }
    engine::Log::Info("currentLevel " + std::to_string(gm->currentLevel));
    Prefs::Write(PrefKeys::CurrentLevel, gm->currentLevel);
}

void LevelCompleted::Restart() {
    LoadingOverlay::LoadScene(engine().scenes().activeIndex());
}

void LevelCompleted::Home() {
    LoadingOverlay::LoadScene(kMainMenuScene);
}

void LevelCompleted::NextLevel() {
    const int next = engine().scenes().activeIndex() + 1;
    LoadingOverlay::LoadScene(next == engine().scenes().sceneCount() ? kMainMenuScene : next);
}
