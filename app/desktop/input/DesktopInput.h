#pragma once

// DesktopInput: a person at a desktop plays the phone game through SDL's events.
//
// The left mouse button is a finger: it presses, drags and lifts the pointer and touch 0. The
// other mouse buttons are the pointer's buttons 1 (right) and 2 (middle). Touch-screen fingers
// are touches 1, 2, ... (the engine lets the first of them drive the pointer, as on a phone);
// SDL's copies between the two (mouse events made from touches and back) are ignored. Keys
// reach the engine by where they sit on the keyboard (WASD works on any layout): WASD and the
// arrows move the on-screen joystick, Space and Esc click the buttons that have them as their
// shortcut. Losing the window's focus lets go of everything held and pauses the application
// (OnApplicationPause); regaining it resumes.
//
// Coordinates: mouse events are in window points and are scaled to the engine's screen (the
// drawable pixels, which the window sets as the Screen's size) by the screen-to-window ratio,
// so high-DPI windows need nothing extra. Events that name no open window (tests) are taken
// as pixels. Finger positions are fractions of the window.
//
// Each frame: Handle() every SDL event, then EndFrame() before stepping the engine. EndFrame
// hands on the frame's last mouse movement: one move per frame, not one per motion event.

#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <set>

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

// Whether losing the window's focus pauses the application. A scripted run (a set number of
// frames, the bot) has nobody to resume it, so it plays on.
enum class FocusPause : bool { No, Yes };

class DesktopInput {
public:
    explicit DesktopInput(engine::Engine& engine, FocusPause focusPause = FocusPause::Yes);

    void Handle(const SDL_Event& event);
    void EndFrame();

private:
    void OnMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void OnMouseMotion(const SDL_MouseMotionEvent& event);
    void OnFinger(const SDL_TouchFingerEvent& event);
    void OnKey(const SDL_KeyboardEvent& event, bool down);
    void OnFocus(bool focused);
    void FlushMotion();
    void ReleaseEverything();
    engine::Vector2 FromWindow(Uint32 windowId, Sint32 x, Sint32 y) const;
    engine::Vector2 FromFractions(float x, float y) const;
    engine::InputSystem& input() const;

    engine::Engine& engine_;
    FocusPause focusPause_;
    std::optional<engine::Vector2> pendingMotion_;
    std::array<bool, 3> buttonsHeld_{};
    // SDL's finger ids and the engine's for them.
    std::map<SDL_FingerID, int> fingers_;
    std::set<engine::KeyCode> keysHeld_;
};
