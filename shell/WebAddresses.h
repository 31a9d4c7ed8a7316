#pragma once

// The publisher's web pages. These are the build's defaults; the build settings may replace them.

#include <string_view>

namespace WebAddresses {

inline constexpr std::string_view kFacebookPage = "https://www.facebook.com/doorbelldashgame";
inline constexpr std::string_view kPrivacyPolicy = "https://doorbelldash.games/privacy-policy";
inline constexpr std::string_view kAndroidMoreGames =
    "https://play.google.com/store/apps/developer?id=Doorbell+Dash+Games";
inline constexpr std::string_view kIosMoreGames =
    "https://apps.apple.com/developer/doorbell-dash-games/id0000000000";

}  // namespace WebAddresses
