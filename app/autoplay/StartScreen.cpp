/*
 * Holds a level player back while its start screen is up, reads the title once, and taps the
 * screen after a pause.
 */
#include "app/autoplay/StartScreen.h"

#include "app/autoplay/Shown.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace autoplay {

namespace {

// A screen is given this long to be read before the bot taps it.
constexpr double kLookSeconds = 1.0;

}  // namespace

bool StartScreen::Handle(engine::Engine& engine, Finger& finger) {
    engine::GameObject* screen = Shown(engine, path_);
    if (screen == nullptr) {
        return false;
    }
    const double now = engine.time().time();
    // The first sighting starts the clock and fixes the title, which stays readable after the
    // screen goes.
    if (!shownAt_) {
        shownAt_ = now;
        const engine::Transform* heading = screen->transform().Find("Title");
        const auto* text =
            heading != nullptr ? heading->gameObject().GetComponent<engine::Text>() : nullptr;
        title_ = text != nullptr ? text->text : "";
    }
    if (now - *shownAt_ >= kLookSeconds) {
        finger.Tap(engine, *screen);
    }
    // Still true on the frame of the tap: play starts only once the screen is gone.
    return true;
}

}  // namespace autoplay
