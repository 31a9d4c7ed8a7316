/*
 * Computes one scale for both sides, the tighter of the two limits, so the proportions hold up to
 * rounding.
 */
#include "app/desktop/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace {

// Leaves room for the title bar and the window's frame.
constexpr float kUsableShare = 0.92F;
constexpr float kSmallestScale = 0.25F;

}  // namespace

WindowSize FitWindowSize(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) {
        return wanted;
    }
    // For 720 x 1280 on a usable 1920 x 1040 the height decides: 0.92 * 1040 / 1280 = 0.7475,
    // giving 538 x 957. The upper bound of 1 keeps a large display from enlarging the window.
    const float scale = std::clamp(
        std::min(
            kUsableShare * static_cast<float>(usable.width) / static_cast<float>(wanted.width),
            kUsableShare * static_cast<float>(usable.height) / static_cast<float>(wanted.height)),
        kSmallestScale, 1.0F);
    return {static_cast<int>(std::lround(static_cast<float>(wanted.width) * scale)),
            static_cast<int>(std::lround(static_cast<float>(wanted.height) * scale))};
}
