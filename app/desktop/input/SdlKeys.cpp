/*
 * Translates SDL scancodes, which name places on the keyboard, into the engine's key codes:
 * unbroken runs of keys go by arithmetic, the rest through a switch, and whatever is left comes
 * out as KeyCode::None.
 */
#include "app/desktop/input/SdlKeys.h"

using engine::KeyCode;

namespace {

// Holds only where the engine lists the same keys in the same unbroken order as SDL:
// SDL_SCANCODE_C is 2 steps past A, so it gives the code 2 past KeyCode::A.
KeyCode Offset(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

}  // namespace

KeyCode KeyAt(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    }
    // SDL numbers the digit row from 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return Offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        default:
            return KeyCode::None;
    }
}
