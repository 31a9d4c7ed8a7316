#include "shell/flow/LoadingScreen.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"

namespace {

// A load reports 0.9 once its data is in; the rest is the switch itself.
constexpr float kLoadedProgress = 0.9F;
// The bar fills at most this fast (a whole bar in 0.4 s), and the new scene waits until it is
// full, so the player sees it move even when the load itself is instant.
constexpr float kFillPerSecond = 2.5F;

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
    load->SetAllowSceneActivation(false);
    float shown = 0.0F;
    while (!load->isDone()) {
        const float loaded = engine::Mathf::Clamp01(load->progress() / kLoadedProgress);
        shown = std::min(loaded, shown + kFillPerSecond * time().unscaledDeltaTime());
        if (engine::Image* fill = slider.get()) {
            fill->SetFillAmount(shown);
        }
        if (shown >= 1.0F) {
            load->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame();
    }
    if (load->failed()) {
        engine().Destroy(gameObject());
    }
}
