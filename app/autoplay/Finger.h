#pragma once

// The bot's one finger on the screen, pressing where a player's thumb would: it holds the
// on-screen joystick, slides over the scene, or taps a button, one at a time.

#include "platform/engine/math/Vector2.h"

namespace engine {
class Engine;
class GameObject;
class Joystick;
}  // namespace engine

namespace autoplay {

class Finger {
public:
    // Pushes the stick to `stick` (each axis in [-1, 1]); the first frame only puts the finger
    // down at the stick's centre.
    void Steer(engine::Engine& engine, engine::Joystick& joystick, engine::Vector2 stick);
    // Puts the finger down at a screen point, or slides it there when it is down already.
    void Slide(engine::Engine& engine, engine::Vector2 point);
    void Lift(engine::Engine& engine);
    // A finger on the joystick is lifted first, so the tap comes a frame later: true once the
    // tap is made.
    bool Tap(engine::Engine& engine, engine::GameObject& element);

private:
    bool holding_ = false;
};

}  // namespace autoplay
