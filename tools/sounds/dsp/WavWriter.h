#pragma once

// Writes a signal as a 16-bit mono PCM WAV file at the synthesiser's sample rate.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

// Samples beyond -1..1 are clamped.
std::vector<std::uint8_t> EncodeWav(const Signal& signal);
// False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Signal& signal);

}  // namespace sounds
