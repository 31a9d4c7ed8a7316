/*
 * Builds short menu sounds by computing a sample at each time t and then fading the ends. The two
 * popup sounds run one shared glide in opposite directions, while the click mixes two sine strikes
 * with filtered noise. Oscillators and filters are local to each call, so no phase carries over
 * between sounds.
 */
#include <algorithm>
#include <cmath>

#include "tools/sounds/dsp/Envelope.h"
#include "tools/sounds/dsp/Filters.h"
#include "tools/sounds/dsp/Noise.h"
#include "tools/sounds/dsp/Oscillator.h"
#include "tools/sounds/voices/Voices.h"

namespace sounds {
namespace {

// A soft bloop gliding from one pitch to another.
Signal Glide(double fromHz, double toHz) {
    constexpr double kGlide = 0.12;
    Oscillator tone(Wave::Sine);
    Oscillator overtone(Wave::Sine);
    Signal glide = Generate(0.18, [&](double t) {
        // Interpolates by ratio, so equal times cover equal musical intervals: from 380 to 880 Hz,
        // t = 0.06 gives about 578 Hz, not 630. The clamp holds toHz after kGlide instead of
        // overshooting.
        const double frequency = fromHz * std::pow(toHz / fromHz, std::min(t / kGlide, 1.0));
        // The three spans total 0.175 s, so they fit within the 0.18 s signal; lengthen both
        // together.
        const double level = LinearEnvelope(t, 0.005, 0.09, 0.08);
        return (tone.Next(frequency) + 0.2 * overtone.Next(2.0 * frequency)) * level;
    });
    FadeEnds(glide, 0.002);
    return glide;
}

}  // namespace

Signal PopupIn() {
    return Glide(380.0, 880.0);
}

Signal PopupOut() {
    return Glide(880.0, 380.0);
}

Signal ButtonClick() {
    // Press and release: two ticks, the second lower and softer.
    Noise noise(0xC11C);
    OnePoleHighPass tickFilter;
    Oscillator press(Wave::Sine);
    Oscillator release(Wave::Sine);
    constexpr double kRelease = 0.012;
    Signal click = Generate(0.05, [&](double t) {
        const double tick =
            tickFilter.Next(noise.Next(), 3000.0) * StrikeEnvelope(t, 0.0002, 0.002);
        const double down = press.Next(1800.0) * StrikeEnvelope(t, 0.0003, 0.004);
        // Subtracting kRelease delays this strike: at t = 0.015 its envelope is evaluated at
        // 0.003.
        const double up = release.Next(1200.0) * StrikeEnvelope(t - kRelease, 0.0003, 0.003);
        return down + 0.5 * tick + 0.5 * up;
    });
    FadeEnds(click, 0.001);
    return click;
}

}  // namespace sounds
