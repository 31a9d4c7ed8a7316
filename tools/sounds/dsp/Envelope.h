#pragma once

// Loudness shapes over time, as functions of the seconds since a note began.

namespace sounds {

// Rises linearly over `attack`, holds at 1 until `attack + hold`, then falls linearly to 0 over
// `release`; 0 after that.
double LinearEnvelope(double seconds, double attack, double hold, double release);

// Rises linearly over `attack`, then decays by half every `halfLife` seconds, as a struck
// object rings down.
double StrikeEnvelope(double seconds, double attack, double halfLife);

}  // namespace sounds
