#include "shell/flow/LoadingScreen.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"

namespace {

// A load reports 0.9 once its data is in; the rest is the switch itself.
constexpr float kLoadedProgress = 0.9F;

}  // namespace

void LoadingScreen::Operations(engine::OperationTable& table) {
    table.Add("LoadLevel", &LoadingScreen::LoadLevel);
}

void LoadingScreen::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("slider", slider);
}

void LoadingScreen::LoadLevel(int sceneindex) {
    StartRoutine(Loading(sceneindex));
}

engine::Routine LoadingScreen::Loading(int sceneIndex) {
    const auto load = engine().scenes().LoadSceneAsync(sceneIndex);
    if (!load) {
        // Nothing is coming: do not leave the player under the overlay.
        engine().Destroy(gameObject());
        co_return;
    }
    while (!load->isDone()) {
        if (engine::Image* fill = slider.get()) {
            fill->SetFillAmount(engine::Mathf::Clamp01(load->progress() / kLoadedProgress));
        }
        co_await engine::NextFrame();
    }
    if (load->failed()) {
        engine().Destroy(gameObject());
    }
}
