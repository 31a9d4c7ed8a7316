#pragma once

// The engine's key for a key at a place on the keyboard, or None for keys the game has no use
// for.

#include <SDL.h>

#include "platform/engine/input/KeyCode.h"

engine::KeyCode KeyAt(SDL_Scancode scancode);
