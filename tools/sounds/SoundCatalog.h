#pragma once

// The sounds the game ships, by the names their files and clip assets carry.

#include <span>
#include <string_view>

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

struct SoundRecipe {
    std::string_view name;
    Signal (*make)();
    // How loud the finished sound is heard, in dBFS (see Loudness.h): one level for all, so
    // none jumps out of the mix; the footstep, heard at every stride, sits below it.
    double loudnessDb;
};

std::span<const SoundRecipe> Catalog();

// The finished sound: made, then brought to its loudness.
Signal Synthesise(const SoundRecipe& recipe);

}  // namespace sounds
