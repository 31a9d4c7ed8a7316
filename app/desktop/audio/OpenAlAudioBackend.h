#pragma once

// The desktop game's sound: OpenAL Soft on the default output device.

#include <memory>

#include "platform/engine/audio/AudioBackend.h"

// Null, with one log line, when there is no device to play on (no sound card); the game then
// keeps its silent backend.
std::unique_ptr<engine::AudioBackend> OpenOpenAlBackend();
