#pragma once

// White noise from a fixed seed: the same seed gives the same samples on every machine.

#include <cstdint>

namespace sounds {

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed != 0 ? seed : 1) {}

    // Uniform in -1..1.
    double Next();
    // Uniform in low..high.
    double Between(double low, double high);

private:
    std::uint64_t state_;
};

}  // namespace sounds
