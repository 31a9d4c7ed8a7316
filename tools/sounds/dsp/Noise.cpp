#include "tools/sounds/dsp/Noise.h"

namespace sounds {

double Noise::Next() {
    // xorshift64*: small, fast and defined the same everywhere.
    state_ ^= state_ >> 12U;
    state_ ^= state_ << 25U;
    state_ ^= state_ >> 27U;
    const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1DULL) >> 11U;
    return static_cast<double>(bits) / static_cast<double>(1ULL << 52U) - 1.0;
}

double Noise::Between(double low, double high) {
    return low + (Next() + 1.0) * 0.5 * (high - low);
}

}  // namespace sounds
