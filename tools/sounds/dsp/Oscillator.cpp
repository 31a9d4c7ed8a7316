#include "tools/sounds/dsp/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Signal.h"

namespace sounds {
namespace {

// Harmonics fade out between these, so edges are rounded as a real instrument's are, nothing
// folds back from above half the sample rate (a harsh, buzzing alias), and a gliding pitch never
// switches a harmonic on or off at once (a click).
constexpr double kFullHarmonicsHz = 5000.0;
constexpr double kHighestHarmonicHz = 7000.0;

// The sum of sin(2 pi k phase) / k over the harmonics k = first, first + step, ... under the
// limit.
double Harmonics(double phase, double frequency, int first, int step) {
    double sum = 0.0;
    for (int k = first; k * frequency < kHighestHarmonicHz; k += step) {
        const double weight = std::min(
            1.0, (kHighestHarmonicHz - k * frequency) / (kHighestHarmonicHz - kFullHarmonicsHz));
        sum += weight * std::sin(2.0 * std::numbers::pi * k * phase) / k;
    }
    return sum;
}

}  // namespace

double Oscillator::Next(double frequency) {
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Wave::Triangle:
            value = 1.0 - 4.0 * std::abs(phase_ - 0.5);
            break;
        case Wave::Saw:
            value = -2.0 / std::numbers::pi * Harmonics(phase_, frequency, 1, 1);
            break;
        case Wave::Square:
            value = 4.0 / std::numbers::pi * Harmonics(phase_, frequency, 1, 2);
            break;
    }
    phase_ += frequency / kSampleRate;
    phase_ -= std::floor(phase_);
    return value;
}

double NoteFrequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

}  // namespace sounds
