/*
 * Measures a signal by its loudest short window and scales it to a wanted level. Normalising
 * repeats measure, gain and limit, because each limiting lowers the level that the gain had just
 * set.
 */
#include "tools/sounds/dsp/Loudness.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kSilentDb = -120.0;

double ToDb(double amplitude) {
    return amplitude > 0.0 ? std::max(kSilentDb, 20.0 * std::log10(amplitude)) : kSilentDb;
}

double Peak(const Signal& signal) {
    double peak = 0.0;
    for (double sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void Scale(Signal& signal, double gain) {
    for (double& sample : signal) {
        sample *= gain;
    }
}

// Leaves samples below `knee` alone and bends the ones above it towards `ceiling`.
void SoftLimit(Signal& signal, double knee, double ceiling) {
    const double room = ceiling - knee;
    for (double& sample : signal) {
        const double size = std::abs(sample);
        if (size > knee) {
            // The curve leaves the knee with slope 1, so there is no corner, and flattens towards
            // the ceiling. With knee 0.54 and ceiling 0.9, a sample of 0.9 becomes 0.54 + 0.36 *
            // tanh(1), about 0.81.
            sample = std::copysign(knee + room * std::tanh((size - knee) / room), sample);
        }
    }
}

}  // namespace

double LoudnessDb(const Signal& signal) {
    if (signal.empty()) {
        return kSilentDb;
    }
    // 2205 samples; a shorter signal is measured whole, over its own length.
    const std::size_t window = std::min(signal.size(), SampleCount(kLoudnessWindowSeconds));
    double energy = 0.0;
    for (std::size_t i = 0; i < window; ++i) {
        energy += signal[i] * signal[i];
    }
    double loudest = energy;
    for (std::size_t i = window; i < signal.size(); ++i) {
        // Slides the window by one sample: the newest square comes in and the oldest goes out, so
        // the cost does not grow with the window.
        energy += signal[i] * signal[i] - signal[i - window] * signal[i - window];
        loudest = std::max(loudest, energy);
    }
    return ToDb(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

double WholeRmsDb(const Signal& signal) {
    double energy = 0.0;
    for (double sample : signal) {
        energy += sample * sample;
    }
    return signal.empty() ? kSilentDb
                          : ToDb(std::sqrt(energy / static_cast<double>(signal.size())));
}

void NormaliseLoudness(Signal& signal, double targetDb, double ceiling) {
    // Limiting takes a little level away: a few rounds of gain and limit settle on the target.
    constexpr int kRounds = 4;
    const double knee = 0.6 * ceiling;
    for (int round = 0; round < kRounds; ++round) {
        const double loudness = LoudnessDb(signal);
        // Silence has no level to raise; a gain worked out from the floor value would be enormous.
        if (loudness <= kSilentDb) {
            return;
        }
        // From -20 dB to a target of -14 dB the gain is 10^0.3, about 2.
        Scale(signal, std::pow(10.0, (targetDb - loudness) / 20.0));
        // Limiting comes last in the round, so the signal ends within the ceiling even if the
        // target is not quite reached.
        if (Peak(signal) > knee) {
            SoftLimit(signal, knee, ceiling);
        }
    }
}

}  // namespace sounds
