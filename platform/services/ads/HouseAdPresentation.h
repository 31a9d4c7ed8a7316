#pragma once

// What the house-ad network has on screen, for a frontend to draw and to resolve: the window
// draws it and closes it on the player's tap, a headless run resolves it by policy.

#include <cstdint>

#include "platform/services/ads/AdTypes.h"
#include "platform/services/ads/HouseAdCreative.h"

namespace engine::services {

using HouseAdId = std::uint64_t;

struct PresentedAd {
    HouseAdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    HouseAdCreative creative;
    bool opened = false;             // False while the ad is still opening.
    double rewardSecondsLeft = 0.0;  // The rewarded countdown; 0 for other formats.
    bool rewardEarned = false;
    double secondsUntilClosable = 0.0;
    bool canClose = false;
};

struct ShownBanner {
    HouseAdId id = 0;
    HouseAdCreative creative;
    AdSize size;
    BannerPosition position = BannerPosition::Bottom;
};

enum class CloseResult : std::uint8_t { Closed, NotClosableYet, NothingOnScreen };

}  // namespace engine::services
