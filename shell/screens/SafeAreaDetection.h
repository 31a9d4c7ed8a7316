#pragma once

// Watches the screen's safe area (notches, rounded corners) for the whole run and tells the
// panels that follow it when it changes, for example when the phone is turned.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "shell/screens/SafeAreaChangedEvent.h"

class SafeAreaDetection : public engine::Behaviour {
public:
    static inline engine::Ref<SafeAreaDetection> safeAreaDetection;
    static inline SafeAreaChangedEvent OnSafeAreaChanged;

    void Awake() override;
    void Update() override;

private:
    engine::Rect ScreenSafeArea() const;

    engine::Rect safeArea_;
};
