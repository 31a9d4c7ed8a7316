#pragma once

// Small filters: a one-pole low/high-pass to darken or thin a sound and a two-pole resonator
// that rings at one frequency (bodies, cavities, panes of glass).

namespace sounds {

class OnePoleLowPass {
public:
    // The next output; `cutoff` in Hz may change every sample.
    double Next(double input, double cutoff);

private:
    double state_ = 0.0;
};

class OnePoleHighPass {
public:
    double Next(double input, double cutoff);

private:
    OnePoleLowPass lowPass_;
};

class Resonator {
public:
    // Rings at `frequency` Hz; `bandwidth` in Hz sets how long it rings (narrow rings longer).
    Resonator(double frequency, double bandwidth);

    double Next(double input);

private:
    double a1_ = 0.0;
    double a2_ = 0.0;
    double gain_ = 0.0;
    double y1_ = 0.0;
    double y2_ = 0.0;
};

}  // namespace sounds
