/*
 * Builds percussive sounds by shaping noise and tones with filters and fast envelopes. Some are
 * computed in one pass; others mix short pieces into a buffer, set its final length and only then
 * fade the ends, since a later resize could cut the faded end off. Each function seeds its own
 * noise, so a repeat call gives the same samples. Within a function the draws share one sequence:
 * adding, removing or moving a draw changes the ones after it.
 */
#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Envelope.h"
#include "tools/sounds/dsp/Filters.h"
#include "tools/sounds/dsp/Noise.h"
#include "tools/sounds/dsp/Oscillator.h"
#include "tools/sounds/voices/Voices.h"

namespace sounds {

Signal Gunshot() {
    Noise noise(0x6A5);
    OnePoleHighPass crackFilter;
    OnePoleLowPass blastFilter;
    OnePoleLowPass roomFilter;
    Oscillator thump(Wave::Sine);
    Signal shot = Generate(0.6, [&](double t) {
        // One draw feeds the crack, the blast and the room, which are the same noise filtered and
        // shaped in three ways.
        const double white = noise.Next();
        const double crack = crackFilter.Next(white, 1500.0) * StrikeEnvelope(t, 0.0005, 0.012);
        // The blast darkens as it fades: its cutoff starts at 4000 Hz, is near 1660 Hz after 0.04
        // s and settles towards 300 Hz.
        const double blast = blastFilter.Next(white, 300.0 + 3700.0 * std::exp(-t / 0.04)) *
                             StrikeEnvelope(t, 0.001, 0.05);
        // The pitch drops from 110 Hz towards 40 Hz, passing about 66 Hz at 0.06 s.
        const double low =
            thump.Next(40.0 + 70.0 * std::exp(-t / 0.06)) * StrikeEnvelope(t, 0.001, 0.04);
        const double room = roomFilter.Next(white, 800.0) * StrikeEnvelope(t, 0.01, 0.12);
        return crack + 1.2 * blast + 0.9 * low + 0.5 * room;
    });
    FadeEnds(shot, 0.001);
    return shot;
}

Signal GlassBreak() {
    Noise noise(0x61A55);
    OnePoleHighPass impactFilter;
    Signal glass = Generate(0.9, [&](double t) {
        return impactFilter.Next(noise.Next(), 3000.0) * StrikeEnvelope(t, 0.0005, 0.02);
    });
    // Shards: short high pings, most of them early and loud, a few late ones tinkling.
    for (int i = 0; i < 28; ++i) {
        const double lateness = (noise.Next() + 1.0) * 0.5;
        // Squaring crowds the onsets towards the start: a lateness of 0.5 lands at 0.1125 s, not
        // halfway through the 0.45 s.
        const double onset = 0.45 * lateness * lateness;
        const double frequency = noise.Between(2500.0, 7000.0);
        const double halfLife = noise.Between(0.015, 0.05);
        const double level = noise.Between(0.3, 1.0) * (1.0 - lateness * 0.6);
        const Signal shard = Generate(0.3, [&](double t) {
            const double phase = 2.0 * std::numbers::pi * frequency * t;
            // The 1.53 ratio keeps the two tones from blending into one harmonic note. At the top
            // frequency of 7000 Hz the upper one is 10710 Hz, still under half the sample rate, so
            // it does not alias.
            return (std::sin(phase) + 0.4 * std::sin(1.53 * phase)) *
                   StrikeEnvelope(t, 0.0003, halfLife);
        });
        MixInto(glass, shard, onset, level * 0.5);
    }
    // The latest shard ends by 0.75 s, so nothing is cut unless onsets or shards are made longer.
    glass.resize(SampleCount(0.9), 0.0);
    FadeEnds(glass, 0.002);
    return glass;
}

Signal CandyCrack() {
    Noise noise(0xCA4D1);
    Signal crunch(SampleCount(0.35), 0.0);
    // A hard snap, then smaller crackles as the pieces give way.
    for (int i = 0; i < 9; ++i) {
        // The first pass makes no draw for its onset or level: the snap is fixed at time 0 and
        // full level.
        const double onset = i == 0 ? 0.0 : noise.Between(0.005, 0.22);
        const double level = i == 0 ? 1.0 : noise.Between(0.25, 0.7);
        const double halfLife = noise.Between(0.002, 0.006);
        // A new resonator for each crackle, so no ringing carries over from the one before.
        Resonator shell(noise.Between(1500.0, 4000.0), 500.0);
        const Signal crackle = Generate(0.05, [&](double t) {
            return shell.Next(noise.Next()) * StrikeEnvelope(t, 0.0002, halfLife);
        });
        MixInto(crunch, crackle, onset, level);
    }
    crunch.resize(SampleCount(0.35), 0.0);
    FadeEnds(crunch, 0.002);
    return crunch;
}

Signal Footstep() {
    // A shoe on a pavement: the heel lands with a dull knock, the sole rolls over with a short
    // scuff of grit, and the toe comes down softly just after.
    Noise noise(0xF007);
    // The noise is captured by reference, so each knock goes on from where the last draw stopped,
    // and heel and toe get different bursts.
    const auto knock = [&](double pitch, double halfLife) {
        Resonator body(pitch, 60.0);
        OnePoleLowPass dull;
        Oscillator thud(Wave::Sine);
        return Generate(0.09, [&](double t) {
            const double burst = dull.Next(noise.Next(), 900.0) * StrikeEnvelope(t, 0.0008, 0.004);
            // The pitch starts half as high again and sinks quickly: 142.5 Hz down to 95 Hz for
            // the heel.
            const double drop = thud.Next(pitch * (1.0 + 0.5 * std::exp(-t / 0.01)));
            // The narrow resonator scales its input by less than 0.01, so its output needs the
            // large factor to be heard beside the thud.
            return 6.0 * body.Next(burst) + drop * StrikeEnvelope(t, 0.001, halfLife) + 0.5 * burst;
        });
    };
    Resonator grit(2200.0, 1800.0);
    OnePoleLowPass scuffFilter;
    const Signal scuff = Generate(0.06, [&](double t) {
        const double rub = scuffFilter.Next(grit.Next(noise.Next()), 3500.0);
        // The envelope reaches 0 at 0.048 s, inside the 0.06 s generated, so the scuff needs no
        // fade of its own.
        return rub * LinearEnvelope(t, 0.006, 0.012, 0.03);
    });
    Signal step;
    MixInto(step, knock(95.0, 0.018), 0.0);
    MixInto(step, scuff, 0.008, 0.12);
    // The toe ends at 0.145 s, within the final 0.16 s.
    MixInto(step, knock(150.0, 0.012), 0.055, 0.45);
    step.resize(SampleCount(0.16), 0.0);
    FadeEnds(step, 0.002);
    return step;
}

Signal DoorOpen() {
    // A creak: a hinge slipping in uneven little jerks, each jerk ringing the door's wood.
    Noise noise(0xD00A);
    Resonator low(600.0, 80.0);
    Resonator middle(1250.0, 120.0);
    Resonator high(2400.0, 200.0);
    OnePoleLowPass draught;
    double slipPhase = 0.0;
    Signal creak = Generate(0.9, [&](double t) {
        // Stays between 2 and 68 slips a second, so the phase always moves forward and at most one
        // slip falls on a sample.
        const double rate =
            35.0 + 25.0 * std::sin(2.0 * std::numbers::pi * 1.3 * t) + 8.0 * noise.Next();
        slipPhase += rate / kSampleRate;
        double jerk = 0.0;
        if (slipPhase >= 1.0) {
            // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the rounding to
            // whole samples does not add up.
            slipPhase -= 1.0;
            jerk = 1.0;
        }
        const double level = LinearEnvelope(t, 0.08, 0.55, 0.25);
        // A jerk lasts a single sample; what is heard between jerks is the three resonators
        // ringing on.
        const double wood = low.Next(jerk) + 0.7 * middle.Next(jerk) + 0.4 * high.Next(jerk);
        return level * (wood + 0.02 * draught.Next(noise.Next(), 400.0));
    });
    FadeEnds(creak, 0.005);
    return creak;
}

}  // namespace sounds
