#pragma once

// Taps on UI elements through the engine's pointer input, as a finger would: a press on the
// element's centre, the release a frame later.

namespace engine {

class Engine;
class GameObject;

// False when the object has no on-screen rectangle.
bool TapOnScreen(Engine& engine, GameObject& element);

}  // namespace engine
