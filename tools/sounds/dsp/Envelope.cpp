/*
 * Computes note envelopes as pure functions of time, so they carry no state between samples.
 */
#include "tools/sounds/dsp/Envelope.h"

#include <cmath>

namespace sounds {

double LinearEnvelope(double seconds, double attack, double hold, double release) {
    if (seconds < 0.0) {
        return 0.0;
    }
    if (seconds < attack) {
        return seconds / attack;
    }
    // With attack 0.02, hold 0.4 and release 0.1, a time of 0.47 is 0.05 into the fall and gives
    // 0.5.
    const double falling = seconds - attack - hold;
    if (falling < 0.0) {
        return 1.0;
    }
    return falling < release ? 1.0 - falling / release : 0.0;
}

double StrikeEnvelope(double seconds, double attack, double halfLife) {
    if (seconds < 0.0) {
        return 0.0;
    }
    if (seconds < attack) {
        return seconds / attack;
    }
    return std::exp2(-(seconds - attack) / halfLife);
}

}  // namespace sounds
