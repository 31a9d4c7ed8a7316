#pragma once

// The analytics services the hub may use, as flags in one 32-bit integer. Bits 0 and 1 are
// never used.

#include <cstdint>

namespace BrimoSDKSlim {

enum class eAnalyticsServices : std::int32_t {
    GoogleAnalytics = 4,
    Firebase = 8,
    GameAnalytics = 16,
    Facebook = 32,
    AppsFlyer = 64,
    EnableAds = 128,
    ALL = 252,
};

constexpr bool HasService(eAnalyticsServices set, eAnalyticsServices flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

}  // namespace BrimoSDKSlim
