/*
 * Switches between the light images so that one replaces the other, and opens the policy page.
 * `preLight` remembers the index shown last, and ChangeLight hides that image before it shows the
 * new one. Start goes through the same path to bring up light 0.
 */
#include "levels/common/CanvasManagaer_RedLight.h"

#include <string>

#include "gamekit/Constant.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Text.h"
#include "shell/screens/LevelFailed.h"

void CanvasManagaer_RedLight::Operations(engine::OperationTable& table) {
    table.Add("ChangeLight", &CanvasManagaer_RedLight::ChangeLight);
    table.Add("PPlicy", &CanvasManagaer_RedLight::PPlicy);
}

void CanvasManagaer_RedLight::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("counterTime", counterTime);
    v.Field("guide", guide);
    v.Field("redgreenlight", redgreenlight);
    v.Field("levelCompleted", levelCompleted);
    v.Field("levelFailed", levelFailed);
    v.Field("preLight", preLight);
}

void CanvasManagaer_RedLight::Start() {
    ChangeLight(0);
}

// A hub without light images (the glass level's) has nothing to switch.
void CanvasManagaer_RedLight::ChangeLight(int index_) {
    if (redgreenlight.empty()) {
        return;
    }
    // Gives null for an index outside the list and for an unset entry, so neither the requested
    // nor the remembered index can read past the end.
    const auto lightAt = [this](int index) -> engine::GameObject* {
        if (index < 0 || static_cast<std::size_t>(index) >= redgreenlight.size()) {
            return nullptr;
        }
        return redgreenlight[static_cast<std::size_t>(index)].get();
    };
    engine::GameObject* next = lightAt(index_);
    // Leaving before anything has changed keeps the current light on and `preLight` correct after
    // a bad request.
    if (next == nullptr) {
        engine::Log::Warning("CanvasManagaer_RedLight: there is no light image " +
                             std::to_string(index_));
        return;
    }
    // Hiding has to come before showing: when both indices are the same, as in Start with
    // `preLight` at 0, the image goes off and on again and ends visible, while the reverse order
    // would leave it hidden.
    if (engine::GameObject* shown = lightAt(preLight)) {
        shown->SetActive(false);
    }
    next->SetActive(true);
    preLight = index_;
}

void CanvasManagaer_RedLight::PPlicy() {
    engine::Application::OpenURL(Constant::PP());
}
