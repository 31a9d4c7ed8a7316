/*
 * Translates SDL events into calls on the engine's InputSystem, in screen pixels counted from the
 * bottom left. The left mouse button also acts as a touch, so code that listens for touches works
 * with a mouse. Mouse motion waits in pendingMotion_ and only the latest position is sent, by
 * EndFrame or before a mouse button changes, so EndFrame has to be called each frame for motion to
 * arrive. The records of held buttons, fingers and keys filter out repeated events and let a loss
 * of focus release what is still down.
 */
#include "app/desktop/input/DesktopInput.h"

#include <algorithm>

#include "app/desktop/input/SdlKeys.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/view/ViewSystem.h"

using engine::Vector2;

namespace {

// The engine's pointer button for an SDL mouse button, or -1.
int PointerButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Touch id of the left mouse button; real fingers count from 1, so they do not collide with it.
constexpr int kMouseFinger = 0;

}  // namespace

DesktopInput::DesktopInput(engine::Engine& engine, FocusPause focusPause)
    : engine_(engine), focusPause_(focusPause) {
}

engine::InputSystem& DesktopInput::input() const {
    return engine_.System<engine::InputSystem>();
}

void DesktopInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            OnMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                OnFocus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                OnFocus(true);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            OnFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            OnFocus(true);
            break;
        default:
            break;
    }
}

void DesktopInput::EndFrame() {
    FlushMotion();
}

// SDL reports the mouse in window units, which can be coarser than the screen's pixels. With a 360
// x 640 window on a 720 x 1280 screen the scale is 2, so the top left unit (0, 0) becomes (1,
// 1279). When the window is not found or has no size, the scale stays 1.
Vector2 DesktopInput::FromWindow(Uint32 windowId, Sint32 x, Sint32 y) const {
    const engine::Screen& screen = engine_.System<engine::ViewSystem>().screen();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    Vector2 scale = Vector2::one();
    int windowWidth = 0;
    int windowHeight = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    if (windowWidth > 0 && windowHeight > 0) {
        scale = {width / static_cast<float>(windowWidth),
                 height / static_cast<float>(windowHeight)};
    }
    // The middle of the pixel the pointer is over, counted from the bottom.
    return {(static_cast<float>(x) + 0.5F) * scale.x,
            height - (static_cast<float>(y) + 0.5F) * scale.y};
}

// SDL gives touches as fractions from the top left: (0.25, 0.25) on a 720 x 1280 screen becomes
// (180, 960). Clamping holds a finger outside that range at the edge.
Vector2 DesktopInput::FromFractions(float x, float y) const {
    const engine::Screen& screen = engine_.System<engine::ViewSystem>().screen();
    return {std::clamp(x, 0.0F, 1.0F) * static_cast<float>(screen.width()),
            (1.0F - std::clamp(y, 0.0F, 1.0F)) * static_cast<float>(screen.height())};
}

void DesktopInput::OnMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    const int button = PointerButton(event.button);
    const auto slot = static_cast<std::size_t>(button);
    // Mouse events that SDL makes from touches are dropped, as OnFinger handles the touch itself.
    // The test for a negative button has to precede the lookup, where -1 would be a huge index.
    // The last test drops, for example, a release that a loss of focus has already reported.
    if (event.which == SDL_TOUCH_MOUSEID || button < 0 || buttonsHeld_[slot] == down) {
        return;
    }
    // Sends the waiting position before the button state changes, so a drag gets its last move
    // while its touch still exists.
    FlushMotion();
    buttonsHeld_[slot] = down;
    engine::InputSystem& in = input();
    if (down) {
        const Vector2 at = FromWindow(event.windowID, event.x, event.y);
        in.PressPointer(at, button);
        if (button == 0) {
            in.BeginTouch(kMouseFinger, at);
        }
    } else {
        in.ReleasePointer(button);
        if (button == 0) {
            in.EndTouch(kMouseFinger);
        }
    }
}

void DesktopInput::OnMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which != SDL_TOUCH_MOUSEID) {
        pendingMotion_ = FromWindow(event.windowID, event.x, event.y);
    }
}

void DesktopInput::FlushMotion() {
    if (!pendingMotion_) {
        return;
    }
    input().MovePointer(*pendingMotion_);
    if (buttonsHeld_[0]) {
        input().MoveTouch(kMouseFinger, *pendingMotion_);
    }
    pendingMotion_.reset();
}

void DesktopInput::OnFinger(const SDL_TouchFingerEvent& event) {
    // SDL made this touch from the mouse, which OnMouseButton already reports.
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const Vector2 at = FromFractions(event.x, event.y);
    const auto known = fingers_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) {
            return;
        }
        // Takes the lowest free id: with 1 and 2 down, lifting 1 lets the next finger be 1 again.
        int id = kMouseFinger + 1;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& finger) { return finger.second == id; })) {
            ++id;
        }
        fingers_.emplace(event.fingerId, id);
        input().BeginTouch(id, at);
    } else if (known != fingers_.end()) {
        if (event.type == SDL_FINGERMOTION) {
            input().MoveTouch(known->second, at);
        } else {
            input().EndTouch(known->second);
            fingers_.erase(known);
        }
    }
}

void DesktopInput::OnKey(const SDL_KeyboardEvent& event, bool down) {
    const engine::KeyCode key = KeyAt(event.keysym.scancode);
    // Drops auto-repeat, and also the release of a key that ReleaseEverything has already let go.
    if (event.repeat != 0 || key == engine::KeyCode::None || keysHeld_.contains(key) == down) {
        return;
    }
    if (down) {
        keysHeld_.insert(key);
        input().PressKey(key);
    } else {
        keysHeld_.erase(key);
        input().ReleaseKey(key);
    }
}

void DesktopInput::ReleaseEverything() {
    // Must run while buttonsHeld_ still shows the left button, or its touch would miss the last
    // move.
    FlushMotion();
    engine::InputSystem& in = input();
    for (int button = 0; button < static_cast<int>(buttonsHeld_.size()); ++button) {
        if (buttonsHeld_[static_cast<std::size_t>(button)]) {
            in.ReleasePointer(button);
            if (button == 0) {
                in.EndTouch(kMouseFinger);
            }
        }
    }
    buttonsHeld_ = {};
    for (const auto& finger : fingers_) {
        in.EndTouch(finger.second);
    }
    fingers_.clear();
    for (const engine::KeyCode key : keysHeld_) {
        in.ReleaseKey(key);
    }
    keysHeld_.clear();
}

// Once focus is gone, the releases of held keys and buttons may never arrive here, so they are
// reported now, before any pause and even when focusPause_ asks for none.
void DesktopInput::OnFocus(bool focused) {
    if (!focused) {
        ReleaseEverything();
    }
    if (focusPause_ == FocusPause::Yes) {
        engine_.SetApplicationPaused(!focused);
    }
}
