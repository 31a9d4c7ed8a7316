/*
 * Filters a stream one sample at a time, each filter carrying its past output in its members. An
 * instance therefore belongs to one stream, fed in time order.
 */
#include "tools/sounds/dsp/Filters.h"

#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Signal.h"

namespace sounds {

double OnePoleLowPass::Next(double input, double cutoff) {
    // A cutoff of 1500 Hz gives about 0.35: each sample closes that share of the gap to the input.
    const double coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate);
    state_ += coefficient * (input - state_);
    return state_;
}

double OnePoleHighPass::Next(double input, double cutoff) {
    return input - lowPass_.Next(input, cutoff);
}

Resonator::Resonator(double frequency, double bandwidth) {
    // A positive bandwidth keeps the radius below 1, without which the ringing would not die away.
    const double radius = std::exp(-std::numbers::pi * bandwidth / kSampleRate);
    a1_ = 2.0 * radius * std::cos(2.0 * std::numbers::pi * frequency / kSampleRate);
    a2_ = -radius * radius;
    // Keeps the peak gain near 1 whatever the bandwidth.
    gain_ = 1.0 - radius;
}

double Resonator::Next(double input) {
    const double output = gain_ * input + a1_ * y1_ + a2_ * y2_;
    y2_ = y1_;
    y1_ = output;
    return output;
}

}  // namespace sounds
