#pragma once

// The smaller pictures of a texture's mip chain, each half the one before (rounded down, at
// least one pixel) down to 1x1, every pixel the average of the up to four it covers. Made on
// the processor: a software GL compiles a shader the first time it is asked for mipmaps,
// which cost more than the rest of the first frame.

#include <cstdint>
#include <vector>

namespace desktop {

struct MipLevel {
    int width = 0;
    int height = 0;
    // Rows from the top, four bytes a pixel.
    std::vector<std::uint8_t> rgba;
};

// Level 1 onwards of a picture of width x height RGBA pixels; empty for a 1x1 picture or a
// buffer that does not hold the picture.
std::vector<MipLevel> SmallerLevels(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace desktop
