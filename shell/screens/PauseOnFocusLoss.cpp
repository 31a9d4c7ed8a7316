#include "shell/screens/PauseOnFocusLoss.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "shell/screens/PausePopUp.h"

void PauseOnFocusLoss::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // The popup is hidden until it opens, so inactive objects are searched too.
    auto* popup = engine().FindObjectOfType<PausePopUp>(engine::IncludeInactive::Yes);
    if (popup == nullptr) {
        engine::Log::Warning("PauseOnFocusLoss: the scene has no pause popup to open");
        return;
    }
    if (!popup->gameObject().activeInHierarchy()) {
        popup->PauseButton();
    }
}
