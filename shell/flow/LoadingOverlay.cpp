/*
 * Changes scene through an overlay copy, or directly when no copy can be made; without a current
 * engine it does nothing.
 */
#include "shell/flow/LoadingOverlay.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/SceneManager.h"

namespace LoadingOverlay {

void LoadScene(int sceneIndex) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return;
    }
    const auto overlay = engine->resources().LoadTemplate("Loading");
    // Null if either the template or its copy is missing, so one check covers both.
    engine::GameObject* copy = overlay ? engine->Instantiate(*overlay) : nullptr;
    if (copy == nullptr) {
        engine::Log::Error("No loading overlay: loading scene " + std::to_string(sceneIndex) +
                           " without it");
        engine->scenes().LoadSceneAsync(sceneIndex);
        return;
    }
    // Reaches LoadingScreen::LoadLevel by its registered name, and that routine starts the actual
    // load.
    copy->SendMessage("LoadLevel", sceneIndex);
}

}  // namespace LoadingOverlay
