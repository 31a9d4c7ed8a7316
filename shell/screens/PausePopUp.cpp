/*
 * Opens the popup and pauses the level, then offers three ways out. Each of them first sets the
 * time scale back to 1, because that value is the engine's and would otherwise outlast the popup.
 */
#include "shell/screens/PausePopUp.h"

#include "gamekit/RunningLevel.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"
#include "shell/screens/PopupAnimation.h"

void PausePopUp::Operations(engine::OperationTable& table) {
    table.Add("PauseButton", &PausePopUp::PauseButton);
    table.Add("Resume", &PausePopUp::Resume);
    table.Add("Restart", &PausePopUp::Restart);
    table.Add("Home", &PausePopUp::Home);
}

void PausePopUp::PauseButton() {
    gameObject().SetActive(true);
    // A scene with no running level still gets its popup; there is just nothing to pause.
    if (RunningLevel* level = RunningLevel::Find()) {
        level->Pause();
    }
}

// Play comes back at once; the popup takes its closing animation, if it has one, with it.
void PausePopUp::Resume() {
    engine().time().SetTimeScale(1.0F);
    if (RunningLevel* level = RunningLevel::Find()) {
        level->Resume();
    }
    // PopupAnimation hides the object itself, after a short delay if it animates, so it must not
    // be deactivated here as well.
    if (auto* animation = GetComponent<PopupAnimation>()) {
        animation->OnWindowRemove();
    } else {
        gameObject().SetActive(false);
    }
}

void PausePopUp::Restart() {
    engine().time().SetTimeScale(1.0F);
    LoadingOverlay::LoadScene(engine().scenes().activeIndex());
}

void PausePopUp::Home() {
    engine().time().SetTimeScale(1.0F);
    LoadingOverlay::LoadScene(build_scenes::kMainMenu);
}
