#pragma once

// Easing curves: progress 0..1 in, eased progress out, 0 at 0 and 1 at 1. The Back curves
// overshoot (below 0 or above 1) on the way.

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
};

float Eased(Ease ease, float progress);

}  // namespace engine
