/*
 * Turns the bot's intentions into pointer presses, moves and releases on the input system.
 * Steering and sliding share one held state: the first call presses, later ones move, and a lift
 * ends it. A tap needs that state clear, so it gives up a frame to the lift when the finger is
 * down.
 */
#include "app/autoplay/Finger.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScreenTaps.h"

namespace autoplay {

namespace {

struct ScreenArea {
    engine::Vector2 centre;
    engine::Vector2 halfSize;
};

// Canvases cover the screen, so a rectangle's world corners are screen pixels.
ScreenArea AreaOf(engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Both bounds start from a real corner, so the result does not depend on the order of the
    // corners.
    engine::Vector2 low{corners[0].x, corners[0].y};
    engine::Vector2 high = low;
    for (const engine::Vector3& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {(low + high) * 0.5F, (high - low) * 0.5F};
}

}  // namespace

void Finger::Steer(engine::Engine& engine, engine::Joystick& joystick, engine::Vector2 stick) {
    auto* rect = joystick.gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const ScreenArea area = AreaOf(*rect);
    auto& input = engine.System<engine::InputSystem>();
    // The press lands on the centre, where the stick has no deflection; the pull follows from the
    // next call on.
    if (!holding_) {
        input.PressPointer(area.centre);
        holding_ = true;
        return;
    }
    // A full push reaches the rectangle's edge: centre (200, 150), half size 100 by 100 and stick
    // (0, 1) give (200, 250).
    input.MovePointer(
        {area.centre.x + stick.x * area.halfSize.x, area.centre.y + stick.y * area.halfSize.y});
}

void Finger::Slide(engine::Engine& engine, engine::Vector2 point) {
    auto& input = engine.System<engine::InputSystem>();
    if (!holding_) {
        input.PressPointer(point);
        holding_ = true;
        return;
    }
    input.MovePointer(point);
}

void Finger::Lift(engine::Engine& engine) {
    if (holding_) {
        engine.System<engine::InputSystem>().ReleasePointer();
        holding_ = false;
    }
}

bool Finger::Tap(engine::Engine& engine, engine::GameObject& element) {
    // Returning false tells the caller to ask again, so the release and the tap fall in different
    // frames.
    if (holding_) {
        Lift(engine);
        return false;
    }
    return engine::TapOnScreen(engine, element);
}

}  // namespace autoplay
