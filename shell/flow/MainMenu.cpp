/*
 * Turns button presses, bound by operation name, into scene loads through LoadingOverlay or pages
 * opened by the engine. The scene is worked out by build_scenes at the moment of the press, so the
 * menu keeps no state of its own.
 */
#include "shell/flow/MainMenu.h"

#include "gamekit/Constant.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/flow/BuildScenes.h"
#include "shell/flow/LoadingOverlay.h"

void MainMenu::Operations(engine::OperationTable& table) {
    table.Add("Play", &MainMenu::Play);
    table.Add("Ready", &MainMenu::Ready);
    table.Add("Facebook", &MainMenu::Facebook);
    table.Add("PP", &MainMenu::PP);
    table.Add("MoreGames", &MainMenu::MoreGames);
}

void MainMenu::Play() {
    const int lastScene = build_scenes::PlayScene(engine());
    engine::Log::Info("SceneManager.sceneCount " + std::to_string(lastScene));
    LoadingOverlay::LoadScene(lastScene);
}

void MainMenu::Ready() {
    // The scene index is one above the stored level number: stored level 1 loads scene 2.
    LoadingOverlay::LoadScene(build_scenes::StoredLevel(engine()) + 1);
}

void MainMenu::Facebook() {
    engine::Application::OpenURL(Constant::FacebookPage());
}

void MainMenu::PP() {
    engine::Application::OpenURL(Constant::PP());
}

void MainMenu::MoreGames() {
    engine::Application::OpenURL(Constant::AndroidMoreGame());
}
