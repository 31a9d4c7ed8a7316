/*
 * Builds a mip chain by halving the picture again and again, each level made from the one before
 * it, until both sides are 1.
 */
#include "app/desktop/render/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace desktop {

namespace {

// Byte offset of a pixel's first channel: (1, 2) in a picture 4 wide is (2 * 4 + 1) * 4 = 36. The
// casts come first so the product is not worked out in int.
std::size_t At(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4U;
}

MipLevel Halve(int width, int height, const std::vector<std::uint8_t>& rgba) {
    MipLevel level{std::max(1, width / 2), std::max(1, height / 2), {}};
    level.rgba.resize(static_cast<std::size_t>(level.width) *
                      static_cast<std::size_t>(level.height) * 4U);
    for (int y = 0; y < level.height; ++y) {
        // Clamping matters when a side is already 1: both samples then fall on the same row or
        // column, and the average still divides by four.
        const int top = std::min(2 * y, height - 1);
        const int bottom = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < level.width; ++x) {
            const int left = std::min(2 * x, width - 1);
            const int right = std::min(2 * x + 1, width - 1);
            for (std::size_t channel = 0; channel < 4; ++channel) {
                const auto value = [&](int px, int py) {
                    return static_cast<unsigned>(rgba[At(px, py, width) + channel]);
                };
                const unsigned sum = value(left, top) + value(right, top) + value(left, bottom) +
                                     value(right, bottom);
                // Adding 2 rounds to nearest: a sum of 6 gives 2, a sum of 5 gives 1. The largest,
                // 4 * 255 + 2, still gives 255.
                level.rgba[At(x, y, level.width) + channel] =
                    static_cast<std::uint8_t>((sum + 2U) / 4U);
            }
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> SmallerLevels(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<MipLevel> levels;
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U) {
        return levels;
    }
    // A 5x3 picture gives 2x1, then 1x1.
    while (width > 1 || height > 1) {
        // Halve finishes reading the last level before push_back can move the vector's storage.
        levels.push_back(Halve(width, height, levels.empty() ? rgba : levels.back().rgba));
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace desktop
