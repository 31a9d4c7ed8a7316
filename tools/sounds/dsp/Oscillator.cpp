#include "tools/sounds/dsp/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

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
            value = 2.0 * phase_ - 1.0;
            break;
        case Wave::Square:
            value = phase_ < 0.5 ? 1.0 : -1.0;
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
