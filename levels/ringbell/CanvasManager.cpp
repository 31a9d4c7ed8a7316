/*
 * Shows the bell count and loads scenes for the screen buttons. Awake publishes the object through
 * the static CM; InitCanvasManager then takes the level manager from the game manager and writes
 * the counter, so it must run once GM and its LM are set. The count itself is kept in the level
 * manager, and the counter text is rebuilt from there.
 */
#include "levels/ringbell/CanvasManager.h"

#include <algorithm>

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/detection/LevelProgress.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "levels/ringbell/player/BellRing.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Text.h"
#include "shell/flow/LoadingOverlay.h"
#include "shell/screens/LevelCompleted.h"
#include "shell/screens/LevelFailed.h"
#include "shell/screens/PausePopUp.h"

void CanvasManager::Operations(engine::OperationTable& table) {
    table.Add("Restart", &CanvasManager::Restart);
    table.Add("Home", &CanvasManager::Home);
    table.Add("NextLevel", &CanvasManager::NextLevel);
}

void CanvasManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("fadeEffect", fadeEffect);
    v.Field("levelCompleted", levelCompleted);
    v.Field("levelFailed", levelFailed);
    v.Field("pausePopUp", pausePopUp);
    v.Field("massageBox", massageBox);
    v.Field("HUD", HUD);
    v.Field("bellStatsText", bellStatsText);
    v.Field("levelProgress", levelProgress);
    v.Field("ringBell", ringBell);
    v.Field("ringBellRef", ringBellRef);
}

void CanvasManager::Awake() {
    CM = this;
}

void CanvasManager::InitCanvasManager() {
    // Without a game manager the reference is cleared, and UpdateBellStatus then leaves the text
    // as it is.
    levelManager = GameManager::GM ? GameManager::GM->LM : engine::Ref<LevelManager>{};
    UpdateBellStatus();
}

void CanvasManager::UpdateBellStatus() {
    const LevelManager* objectives = levelManager.get();
    engine::Text* counter = bellStatsText.get();
    if (objectives == nullptr || counter == nullptr) {
        return;
    }
    counter->text =
        std::to_string(objectives->currBellValue) + "/" + std::to_string(objectives->bellObjective);
}

void CanvasManager::UpdateBellStatus(int /*value*/) {
    if (LevelManager* objectives = levelManager.get()) {
        // The argument is ignored and each call counts one bell: with an objective of 5, 4 becomes
        // 5 and 5 stays 5. The objective must not be negative, or clamp has no valid range.
        objectives->currBellValue =
            std::clamp(objectives->currBellValue + 1, 0, objectives->bellObjective);
    }
    UpdateBellStatus();
}

void CanvasManager::Restart() {
    // The time scale is set on the engine, not on this scene, so it is put back before loading in
    // case a pause had changed it.
    engine().time().SetTimeScale(1.0F);
    LoadingOverlay::LoadScene(engine().scenes().activeIndex());
}

void CanvasManager::Home() {
    engine().time().SetTimeScale(1.0F);
    LoadingOverlay::LoadScene(1);
}

void CanvasManager::NextLevel() {
}
