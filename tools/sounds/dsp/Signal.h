#pragma once

// A mono signal at the synthesiser's sample rate, in doubles so that every build rounds the
// same way and the written files never change between runs.

#include <cstddef>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 22050;

using Signal = std::vector<double>;

// `seconds` of `sampleAt(time)`.
template <class SampleAt>
Signal Generate(double seconds, SampleAt&& sampleAt);

// Samples in `seconds` at the sample rate, rounded to the nearest whole sample.
std::size_t SampleCount(double seconds);
// Seconds at sample `index`.
double TimeAt(std::size_t index);

// Adds `source` into `target` starting `atSeconds` in, times `gain`; `target` grows to fit.
void MixInto(Signal& target, const Signal& source, double atSeconds, double gain = 1.0);
// Short linear ramps at both ends so a sound starts and stops without a click.
void FadeEnds(Signal& signal, double fadeSeconds);
// A smooth (raised cosine) fall to silence over the last `fadeSeconds`: a note cut off while
// others play on would click.
void FadeOut(Signal& signal, double fadeSeconds);

template <class SampleAt>
Signal Generate(double seconds, SampleAt&& sampleAt) {
    Signal signal(SampleCount(seconds));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = sampleAt(TimeAt(i));
    }
    return signal;
}

}  // namespace sounds
