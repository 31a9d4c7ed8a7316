#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Envelope.h"
#include "tools/sounds/dsp/Filters.h"
#include "tools/sounds/dsp/Oscillator.h"
#include "tools/sounds/voices/Voices.h"

namespace sounds {
namespace {

double Sine(double frequency, double seconds) {
    return std::sin(2.0 * std::numbers::pi * frequency * seconds);
}

// A chime bar: inharmonic partials, the high ones dying first.
Signal BarTone(double fundamental, double seconds) {
    struct Partial {
        double ratio;
        double level;
        double halfLife;
    };
    constexpr Partial kPartials[] = {
        {1.0, 1.0, 0.32},  {2.0, 0.3, 0.18},   {2.76, 0.22, 0.1},
        {5.40, 0.1, 0.04}, {8.93, 0.04, 0.02},
    };
    Signal tone = Generate(seconds, [&](double t) {
        double sum = 0.0;
        for (const Partial& partial : kPartials) {
            sum += partial.level * Sine(fundamental * partial.ratio, t) *
                   StrikeEnvelope(t, 0.002, partial.halfLife);
        }
        return sum;
    });
    FadeOut(tone, 0.08);
    return tone;
}

// Triangle and a little square: a bright toy-like note.
Signal BrightNote(double frequency, double seconds, double halfLife) {
    Oscillator triangle(Wave::Triangle);
    Oscillator square(Wave::Square);
    OnePoleLowPass soften;
    Signal note = Generate(seconds, [&](double t) {
        const double tone = triangle.Next(frequency) + 0.25 * square.Next(frequency);
        return soften.Next(tone, 5000.0) * StrikeEnvelope(t, 0.004, halfLife);
    });
    FadeOut(note, 0.05);
    return note;
}

}  // namespace

Signal BellChime() {
    // Ding (E5), then dong (C5): a falling major third.
    Signal chime;
    MixInto(chime, BarTone(NoteFrequency(76), 1.0), 0.0);
    MixInto(chime, BarTone(NoteFrequency(72), 1.05), 0.45);
    FadeEnds(chime, 0.01);
    return chime;
}

Signal Coin() {
    // B5 briefly, then E6 ringing out: two notes, each with its own rise and fall, the second
    // struck as the first dies away.
    constexpr double kStep = 0.07;
    const auto note = [](double midi, double seconds, double halfLife) {
        Oscillator square(Wave::Square);
        OnePoleLowPass soften;
        Signal tone = Generate(seconds, [&](double t) {
            return soften.Next(square.Next(NoteFrequency(midi)), 6000.0) *
                   StrikeEnvelope(t, 0.003, halfLife);
        });
        FadeOut(tone, 0.015);
        return tone;
    };
    Signal coin;
    MixInto(coin, note(83, kStep + 0.01, 0.2), 0.0);
    MixInto(coin, note(88, 0.35, 0.08), kStep);
    FadeEnds(coin, 0.003);
    return coin;
}

Signal LevelComplete() {
    // C5 E5 G5 C6 rising, then a C major chord an octave up.
    Signal jingle;
    constexpr double kNotes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        MixInto(jingle, BrightNote(NoteFrequency(kNotes[i]), 0.3, 0.08), 0.1 * i);
    }
    for (double note : {84.0, 88.0, 91.0}) {
        MixInto(jingle, BrightNote(NoteFrequency(note), 1.0, 0.28), 0.42, 0.6);
    }
    FadeEnds(jingle, 0.01);
    return jingle;
}

}  // namespace sounds
