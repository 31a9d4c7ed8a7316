#pragma once

// What a house ad shows, for the frontend to draw: a title, a line of text, a background and an
// accent colour, and an icon from the game's sprites. The studio's own promotions.

#include <cstdint>
#include <span>
#include <string>

#include "platform/services/ads/AdTypes.h"

namespace engine::services {

struct AdColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const AdColour&, const AdColour&) = default;
};

struct HouseAdCreative {
    std::string title;
    std::string body;
    AdColour background;
    AdColour accent;
    std::string iconName;  // Empty: no icon.
    bool testAd = false;   // Drawn with a "Test Ad" label, as test devices get.
};

// Creative `pick` (any number; it wraps) of those suited to the format, with the icon
// `iconPick` of `iconNames`.
HouseAdCreative MakeHouseAdCreative(AdFormat format, std::uint64_t pick, std::uint64_t iconPick,
                                    std::span<const std::string> iconNames);

}  // namespace engine::services
