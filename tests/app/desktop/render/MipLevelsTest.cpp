/*
 * Checks the chain of ever smaller pictures made from an RGBA image: their sizes, how pixels are
 * averaged, and which input is refused. The full-size picture is not part of the result, so a 1x1
 * image gives an empty list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/desktop/render/MipLevels.h"

using desktop::MipLevel;
using desktop::SmallerLevels;

namespace {

// Four bytes a pixel, all of the same value, so averaging must give that value back.
std::vector<std::uint8_t> Filled(int width, int height, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value);
}

TEST(MipLevels, EachLevelHalvesDownToOnePixel) {
    struct Case {
        int width;
        int height;
        std::vector<std::pair<int, int>> sizes;
    };
    const std::vector<Case> cases = {
        {128, 128, {{64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {256, 64, {{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& each : cases) {
        const std::vector<MipLevel> levels =
            SmallerLevels(each.width, each.height, Filled(each.width, each.height, 9));
        std::vector<std::pair<int, int>> sizes;
        for (const MipLevel& level : levels) {
            sizes.emplace_back(level.width, level.height);
            EXPECT_EQ(level.rgba, Filled(level.width, level.height, 9)) << "a flat colour stays";
        }
        EXPECT_EQ(sizes, each.sizes) << each.width << "x" << each.height;
    }
}

TEST(MipLevels, APixelIsTheRoundedAverageOfTheFourItCovers) {
    // 2x2: red, green / blue, half-transparent white.
    const std::vector<std::uint8_t> picture = {255, 0, 0,   255, 0,   255, 0,   255,
                                               0,   0, 255, 255, 255, 255, 255, 128};
    const std::vector<MipLevel> levels = SmallerLevels(2, 2, picture);
    ASSERT_EQ(levels.size(), 1U);
    // Each colour channel is (255 + 255) / 4 = 127.5, rounded to 128; alpha is (3 * 255 + 128) / 4
    // = 223.25, so 223. Alpha does not weight the colours.
    EXPECT_EQ(levels[0].rgba, (std::vector<std::uint8_t>{128, 128, 128, 223}));
}

TEST(MipLevels, APictureThatDoesNotFillItsBufferHasNoLevels) {
    // 4x4 needs 64 bytes and gets 48. In the last case the buffer is filled but the width is
    // negative.
    EXPECT_TRUE(SmallerLevels(4, 4, Filled(4, 3, 0)).empty());
    EXPECT_TRUE(SmallerLevels(0, 4, {}).empty());
    EXPECT_TRUE(SmallerLevels(-2, 4, Filled(2, 4, 0)).empty());
}

}  // namespace
