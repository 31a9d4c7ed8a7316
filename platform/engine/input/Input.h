#pragma once

// Input: the running engine's input state, read the way game code for the mobile engines
// reads it (Input::GetMouseButtonDown(0), Input::mousePosition() ...). See InputSystem for
// the rules; without a running engine everything reads as idle.

#include <string_view>

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
};

}  // namespace engine
