/*
 * Converts between seconds and sample positions, and mixes and fades signals in place. Lengths,
 * offsets and fades given in seconds all go through the same rounding, so equal times land on the
 * same sample.
 */
#include "tools/sounds/dsp/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

std::size_t SampleCount(double seconds) {
    // Zero and negative times give 0, as a negative count would not fit the unsigned result.
    return seconds > 0.0 ? static_cast<std::size_t>(std::lround(seconds * kSampleRate)) : 0U;
}

double TimeAt(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

void MixInto(Signal& target, const Signal& source, double atSeconds, double gain) {
    const std::size_t start = SampleCount(atSeconds);
    if (target.size() < start + source.size()) {
        target.resize(start + source.size(), 0.0);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[start + i] += source[i] * gain;
    }
}

void FadeEnds(Signal& signal, double fadeSeconds) {
    // Half the length at most, so the two ramps never overlap; a fade of 0 skips the loop and its
    // division.
    const std::size_t fade = std::min(SampleCount(fadeSeconds), signal.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const double ramp = static_cast<double>(i) / static_cast<double>(fade);
        signal[i] *= ramp;
        signal[signal.size() - 1 - i] *= ramp;
    }
}

void FadeOut(Signal& signal, double fadeSeconds) {
    const std::size_t fade = std::min(SampleCount(fadeSeconds), signal.size());
    // Counts back from the end: the last sample is multiplied by 0, the one halfway through the
    // fade by 0.5.
    for (std::size_t i = 0; i < fade; ++i) {
        const double left = static_cast<double>(i) / static_cast<double>(fade);
        signal[signal.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * left);
    }
}

}  // namespace sounds
