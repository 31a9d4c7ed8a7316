#pragma once

// Fits its UI panel to the screen's safe area, now and whenever the safe area changes.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "shell/screens/SafeAreaChangedEvent.h"

namespace engine {
class RectTransform;
}

class SafeAreaPanel : public engine::Behaviour {
public:
    bool android = false;
    // Read from scene data; nothing uses it.
    bool ios = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshPanel(engine::Rect safeArea);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    SafeAreaChangedEvent::ListenerId subscription_ = 0;
};
