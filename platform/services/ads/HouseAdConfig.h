#pragma once

// How the house-ad network behaves. The caller fills it (the game maps it from its settings);
// the defaults give a realistic mix: most loads fill within a second or two, a few find no ad,
// and now and then an ad fails to show.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::services {

struct HouseAdConfig {
    // Every request fills at once and every show succeeds: test devices and game tests.
    bool testMode = false;
    std::uint64_t seed = 1;

    double initializeSeconds = 0.4;
    double minLoadSeconds = 0.3;
    double maxLoadSeconds = 1.8;
    double fillRate = 0.9;          // Share of loads that find an ad.
    double showFailureRate = 0.02;  // Share of shows that fail while opening.
    double openSeconds = 0.15;      // From Show() to opened (or failed to show).

    // Full-screen ads count from the moment they open.
    double interstitialCloseSeconds = 2.0;
    double appOpenCloseSeconds = 0.0;
    double rewardedSeconds = 5.0;  // Rewarded ads may be closed at once, losing the reward.
    std::string rewardType = "coins";
    double rewardAmount = 1.0;

    // House ads earn nothing, but every impression still reports its paid event.
    std::string paidCurrencyCode = "USD";
    std::int64_t paidValueMicros = 0;

    // Sprite names the creatives pick their icon from; none gives creatives without an icon.
    std::vector<std::string> iconNames;
    int safeAreaWidthDp = 360;
    // This device's id for the request configuration's test devices; a desktop is a simulator.
    std::string deviceId = "SIMULATOR";
};

// The config with every out-of-range value replaced (rates clamped to 0..1, negative or
// non-finite times to their defaults, a reversed load range put in order), one log line each.
HouseAdConfig Checked(HouseAdConfig config);

}  // namespace engine::services
