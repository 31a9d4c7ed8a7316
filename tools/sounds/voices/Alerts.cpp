#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Envelope.h"
#include "tools/sounds/dsp/Filters.h"
#include "tools/sounds/dsp/Noise.h"
#include "tools/sounds/dsp/Oscillator.h"
#include "tools/sounds/voices/Voices.h"

namespace sounds {
namespace {

// The first odd harmonics of a phase: a horn-like, not harsh, square.
double Horn(double phase) {
    const double angle = 2.0 * std::numbers::pi * phase;
    return std::sin(angle) + std::sin(3.0 * angle) / 3.0 + std::sin(5.0 * angle) / 5.0 +
           std::sin(7.0 * angle) / 7.0;
}

}  // namespace

Signal PoliceSiren() {
    // One wail, low to high and back. The pitch curve is periodic over the clip and its cycles
    // add up to a whole number, so the end joins the start when it loops.
    constexpr double kLength = 2.0;
    double phase = 0.0;
    return Generate(kLength, [&](double t) {
        const double sample = Horn(phase);
        const double frequency = 925.0 - 325.0 * std::cos(2.0 * std::numbers::pi * t / kLength);
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);
        return sample;
    });
}

Signal Alarm() {
    // Three quick alternating beeps, then a longer wavering one: "you have been seen". Round
    // tones (a sine with a touch of its third harmonic) at a middle pitch, with soft edges, so
    // it warns without piercing.
    constexpr double kBeep = 0.1;
    constexpr double kGap = 0.035;
    Oscillator tone(Wave::Sine);
    Oscillator third(Wave::Sine);
    Signal alarm = Generate(0.8, [&](double t) {
        const double slot = t / (kBeep + kGap);
        const int beep = static_cast<int>(slot);
        double frequency = 880.0;
        double level = 0.0;
        if (beep < 3) {
            frequency = beep % 2 == 0 ? 880.0 : 660.0;
            level = LinearEnvelope(t - beep * (kBeep + kGap), 0.012, kBeep - 0.03, 0.018);
        } else {
            const double held = t - 3.0 * (kBeep + kGap);
            frequency = 880.0 * (1.0 + 0.015 * std::sin(2.0 * std::numbers::pi * 8.0 * held));
            level = LinearEnvelope(held, 0.015, 0.18, 0.18);
        }
        return (tone.Next(frequency) + 0.25 * third.Next(3.0 * frequency)) * level;
    });
    FadeEnds(alarm, 0.002);
    return alarm;
}

Signal Whistle() {
    // A referee's whistle: a high tone trilled by the pea inside, with breath around it.
    constexpr double kTrill = 28.0;
    Noise noise(0x3415);
    Resonator breath(2800.0, 600.0);
    Oscillator tone(Wave::Sine);
    Signal whistle = Generate(0.55, [&](double t) {
        const double pea = std::sin(2.0 * std::numbers::pi * kTrill * t);
        const double level = LinearEnvelope(t, 0.02, 0.4, 0.1);
        const double voice = tone.Next(2800.0 + 120.0 * pea) * (0.8 + 0.2 * pea);
        return level * (voice + 0.6 * breath.Next(noise.Next()));
    });
    FadeEnds(whistle, 0.003);
    return whistle;
}

Signal Fall() {
    // A slide whistle falling away: the pitch sinks ever faster and fades, as a body dropping
    // out of sight.
    constexpr double kLength = 1.4;
    double phase = 0.0;
    Signal fall = Generate(kLength, [&](double t) {
        const double drop = t / kLength;
        const double frequency = 1500.0 * std::pow(0.2, drop * drop) *
                                 (1.0 + 0.015 * std::sin(2.0 * std::numbers::pi * 6.0 * t));
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);
        const double level = LinearEnvelope(t, 0.03, kLength - 0.5, 0.45);
        return level * (std::sin(2.0 * std::numbers::pi * phase) +
                        0.2 * std::sin(4.0 * std::numbers::pi * phase));
    });
    FadeEnds(fall, 0.003);
    return fall;
}

}  // namespace sounds
