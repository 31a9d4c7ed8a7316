#pragma once

// How loud a sound is heard, so that every sound of the game can be brought to one level: the
// RMS of its loudest tenth of a second, in dB below full scale. A short click and a long chime at
// the same figure sound about as loud, which the RMS of the whole file (tails included) does not
// tell.

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

inline constexpr double kLoudnessWindowSeconds = 0.1;

// dBFS; very quiet (-120) for silence.
double LoudnessDb(const Signal& signal);
// dBFS of the RMS of the whole signal.
double WholeRmsDb(const Signal& signal);

// Scales the signal to `targetDb` of loudness; peaks that would pass `ceiling` (0..1) are rounded
// off by a soft limiter instead of clipping, and the level is made up again after it.
void NormaliseLoudness(Signal& signal, double targetDb, double ceiling);

}  // namespace sounds
