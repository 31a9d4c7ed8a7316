#include <cmath>
#include <numbers>

#include "tools/sounds/dsp/Envelope.h"
#include "tools/sounds/dsp/Filters.h"
#include "tools/sounds/dsp/Oscillator.h"
#include "tools/sounds/voices/Voices.h"

namespace sounds {
namespace {

struct Note {
    double midi;
    // In beats of the tune.
    double beats;
};

// A music-box tine: a pure tone with a quickly fading high partial and a faint wobble.
Signal MusicBoxNote(double frequency, double seconds) {
    Oscillator tone(Wave::Sine);
    Oscillator tine(Wave::Sine);
    Signal note = Generate(seconds, [&](double t) {
        const double wobble = 1.0 + 0.003 * std::sin(2.0 * std::numbers::pi * 5.0 * t);
        const double body = tone.Next(frequency * wobble) * StrikeEnvelope(t, 0.003, 0.2);
        const double ping = tine.Next(frequency * 4.0) * StrikeEnvelope(t, 0.001, 0.03);
        return body + 0.3 * ping;
    });
    FadeOut(note, 0.1);
    return note;
}

// A muted brass-like note: a sawtooth, rounded by a pure tone under it, whose filter opens a
// little as it swells ("wah"), scooping up into pitch, with vibrato when `vibrato` is set. Soft
// rather than buzzing: the player has just lost.
Signal BrassNote(double frequency, double seconds, double vibrato) {
    Oscillator saw(Wave::Saw);
    Oscillator round(Wave::Sine);
    OnePoleLowPass mouth;
    OnePoleLowPass body;
    return Generate(seconds, [&](double t) {
        const double swell = LinearEnvelope(t, 0.05, seconds - 0.15, 0.1);
        const double scoop = 1.0 - 0.02 * std::exp(-t / 0.03);
        const double wave = 1.0 + vibrato * std::sin(2.0 * std::numbers::pi * 5.0 * t);
        const double pitch = frequency * scoop * wave;
        const double raw = 0.6 * saw.Next(pitch) + 0.8 * round.Next(pitch);
        return body.Next(mouth.Next(raw, 200.0 + 900.0 * swell), 1800.0) * swell;
    });
}

}  // namespace

Signal DollSong() {
    // The teasing "na-na na-na-na" of a playground, twice, on a music box.
    constexpr double kBeat = 0.24;
    constexpr Note kTune[] = {
        {79, 2}, {76, 1}, {81, 1}, {79, 2}, {76, 2}, {79, 1},
        {79, 1}, {76, 1}, {81, 1}, {79, 1}, {81, 1}, {76, 2},
    };
    Signal song;
    double beat = 0.0;
    for (const Note& note : kTune) {
        MixInto(song, MusicBoxNote(NoteFrequency(note.midi), 0.7), beat * kBeat);
        // A low tine on every bar keeps the tune company.
        if (std::fmod(beat, 4.0) == 0.0) {
            MixInto(song, MusicBoxNote(NoteFrequency(note.midi - 19), 0.9), beat * kBeat, 0.5);
        }
        beat += note.beats;
    }
    song.resize(SampleCount(4.1), 0.0);
    FadeEnds(song, 0.05);
    return song;
}

Signal LevelFailed() {
    // Wah, wah, wah, waaah: four falling semitones, the last one held and wavering.
    constexpr double kNotes[] = {58, 57, 56};
    Signal fall;
    for (int i = 0; i < 3; ++i) {
        MixInto(fall, BrassNote(NoteFrequency(kNotes[i]), 0.3, 0.0), 0.33 * i);
    }
    MixInto(fall, BrassNote(NoteFrequency(55), 0.95, 0.015), 0.99);
    FadeEnds(fall, 0.01);
    return fall;
}

}  // namespace sounds
