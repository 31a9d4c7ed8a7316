/*
 * Keeps a single instance across scene changes, which compares the safe area with the last known
 * one on each update and raises OnSafeAreaChanged when they differ.
 */
#include "shell/screens/SafeAreaDetection.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/view/ViewSystem.h"

void SafeAreaDetection::Awake() {
    if (safeAreaDetection) {
        // A second instance destroys its whole object, not just this component.
        if (safeAreaDetection.get() != this) {
            engine().Destroy(gameObject());
        }
        return;
    }
    safeAreaDetection = this;
    // Only whole scene roots can outlive a scene.
    if (transform().parent() != nullptr) {
        transform().SetParent(nullptr);
    }
    engine().DontDestroyOnLoad(gameObject());
    // The starting area raises no event; panels read it themselves in Awake.
    safeArea_ = ScreenSafeArea();
}

void SafeAreaDetection::Update() {
    if (safeAreaDetection.get() != this) {
        return;
    }
    const engine::Rect current = ScreenSafeArea();
    if (current == safeArea_) {
        return;
    }
    safeArea_ = current;
    OnSafeAreaChanged.Invoke(current);
}

engine::Rect SafeAreaDetection::ScreenSafeArea() const {
    return engine().System<engine::ViewSystem>().screen().safeArea();
}
