#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/desktop/Screenshot.h"

namespace {

TEST(FlipRows, TurnsAnImageUpsideDown) {
    // Two-pixel rows of one channel; the odd middle row stays put.
    std::vector<std::uint8_t> odd = {1, 2, 3, 4, 5, 6};
    FlipRows(odd, 2, 3, 1);
    EXPECT_EQ(odd, (std::vector<std::uint8_t>{5, 6, 3, 4, 1, 2}));
    std::vector<std::uint8_t> rgb = {1, 2, 3, 4, 5, 6};
    FlipRows(rgb, 1, 2, 3);
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{4, 5, 6, 1, 2, 3}));
}

}  // namespace
