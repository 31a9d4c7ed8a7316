#pragma once

// The pixels of a sprite's picture, read from its PNG file under the assets folder
// (sprites/<name>.png). Pictures come from files anyone can change: only a PNG (known by its
// signature) of a sane size is decoded, by a decoder that never inflates more than the header
// declares, and a bad file is logged, never trusted.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace desktop {

struct SpritePixels {
    int width = 0;
    int height = 0;
    // Rows from the top, four bytes (red, green, blue, alpha) per pixel.
    std::vector<std::uint8_t> rgba;
};

// Larger pictures are refused: a UI icon never needs more.
constexpr int kMaxSpriteSide = 1024;

// Null, with a log line, for a name that is not allowed, a missing or unreadable file, or a
// picture that is empty or too large.
std::optional<SpritePixels> ReadSpritePixels(const engine::Resources& resources,
                                             std::string_view sprite);

}  // namespace desktop
