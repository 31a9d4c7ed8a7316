#pragma once

// Oscillators that keep their own phase, so the frequency may change every sample without a
// jump in the wave. The saw and the square are built from their harmonics up to 7 kHz, so their
// edges do not click or alias.

namespace sounds {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double startPhase = 0.0) : wave_(wave), phase_(startPhase) {}

    // The next sample, -1..1, at `frequency` Hz.
    double Next(double frequency);
    // Cycles gone by, 0..1.
    double phase() const { return phase_; }

private:
    Wave wave_;
    double phase_;
};

// The equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(double midiNote);

}  // namespace sounds
