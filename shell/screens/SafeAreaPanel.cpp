/*
 * Sets the panel's anchors to the safe area, as fractions of the screen size. Awake applies the
 * current area, and from OnEnable to OnDisable the changes raised by SafeAreaDetection are applied
 * as well.
 */
#include "shell/screens/SafeAreaPanel.h"

#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/view/ViewSystem.h"
#include "shell/screens/SafeAreaDetection.h"

void SafeAreaPanel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("android", android);
    v.Field("ios", ios);
}

void SafeAreaPanel::Awake() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!_rectTransform) {
        engine::Log::Warning("SafeAreaPanel on " + gameObject().name() +
                             " has no RectTransform; the panel keeps its layout");
    }
    RefreshPanel(engine().System<engine::ViewSystem>().screen().safeArea());
}

void SafeAreaPanel::OnEnable() {
    // The panel is also the entry's owner: the lambda holds a bare this, and the event skips
    // entries whose owner is gone.
    subscription_ = SafeAreaDetection::OnSafeAreaChanged.Add(
        *this, [this](engine::Rect safeArea) { RefreshPanel(safeArea); });
}

void SafeAreaPanel::OnDisable() {
    SafeAreaDetection::OnSafeAreaChanged.Remove(subscription_);
    subscription_ = 0;
}

void SafeAreaPanel::RefreshPanel(engine::Rect safeArea) {
    // No platform is checked here: with android false the panel keeps its layout wherever the game
    // runs.
    if (!android) {
        return;
    }
    engine::RectTransform* panel = _rectTransform.get();
    if (panel == nullptr) {
        return;
    }
    const engine::Screen& screen = engine().System<engine::ViewSystem>().screen();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    // Both sizes are divisors below.
    if (width <= 0.0F || height <= 0.0F) {
        engine::Log::Warning("SafeAreaPanel on " + gameObject().name() +
                             ": the screen has no size; the panel keeps its anchors");
        return;
    }
    // On a 1000 x 2000 screen, an area at x 0, y 100, 1000 wide and 1800 high gives anchors from
    // (0, 0.05) to (1, 0.95).
    panel->anchorMin = {safeArea.x / width, safeArea.y / height};
    panel->anchorMax = {(safeArea.x + safeArea.width) / width,
                        (safeArea.y + safeArea.height) / height};
}
