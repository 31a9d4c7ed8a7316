/*
 * Builds an ad's wording, colours and icon from its format and two numbers, with no state or
 * randomness of its own, so equal arguments give equal ads.
 */
#include "platform/services/ads/HouseAdCreative.h"

#include <array>
#include <string_view>

namespace engine::services {
namespace {

struct Look {
    std::string_view title;
    std::string_view body;
    AdColour background;
    AdColour accent;
};

constexpr std::array kPromotions{
    Look{"Tower Tumble", "Stack them high, watch them fall.", {34, 40, 74}, {255, 196, 0}},
    Look{"Paper Pilot", "Fold, throw, and glide past the clouds.", {18, 70, 96}, {200, 240, 255}},
    Look{"Pocket Farm", "Grow a whole valley on your phone.", {30, 90, 40}, {250, 230, 120}},
    Look{"Kart Kings", "Drift through every corner first.", {120, 20, 36}, {255, 255, 255}},
};

constexpr std::array kRewardOffers{
    Look{
        "Free Diamonds", "Watch to the end to collect your reward.", {40, 24, 80}, {120, 220, 255}},
    Look{"Bonus Round",
         "Stay for the whole clip and win extra diamonds.",
         {20, 60, 40},
         {255, 210, 70}},
};

template <std::size_t N>
const Look& Choose(const std::array<Look, N>& looks, std::uint64_t pick) {
    // The remainder makes every pick valid: with four promotions, pick 6 gives index 2, Pocket
    // Farm. Adding or removing a table entry changes what existing picks select.
    return looks[static_cast<std::size_t>(pick % N)];
}

}  // namespace

HouseAdCreative MakeHouseAdCreative(AdFormat format, std::uint64_t pick, std::uint64_t iconPick,
                                    std::span<const std::string> iconNames) {
    const Look& look = IsRewarded(format) ? Choose(kRewardOffers, pick) : Choose(kPromotions, pick);
    HouseAdCreative creative;
    // Copies the text out of the table's string views, so the creative owns its strings.
    creative.title = look.title;
    creative.body = look.body;
    creative.background = look.background;
    creative.accent = look.accent;
    // Without this check an empty list would mean a remainder by zero. With three names, iconPick
    // 7 takes index 1.
    if (!iconNames.empty()) {
        creative.iconName = iconNames[static_cast<std::size_t>(iconPick % iconNames.size())];
    }
    return creative;
}

}  // namespace engine::services
