#pragma once

// The sounds the game ships, by the names their files and clip assets carry.

#include <span>
#include <string_view>

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

struct SoundRecipe {
    std::string_view name;
    Signal (*make)();
    // The loudest sample of the finished sound, 0..1: sets the sounds' levels against each other.
    double peak;
};

std::span<const SoundRecipe> Catalog();

// The finished sound: made, then brought to its peak.
Signal Synthesise(const SoundRecipe& recipe);

}  // namespace sounds
