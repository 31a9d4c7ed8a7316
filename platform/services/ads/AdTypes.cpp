/*
 * Turns ad formats and errors into text for logs and messages, and tells which formats pay a
 * reward.
 */
#include "platform/services/ads/AdTypes.h"

namespace engine::services {

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded interstitial";
        case AdFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enum, such as one cast from a number; the cases above
    // cover the named ones.
    return "unknown";
}

bool IsRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(static_cast<int>(code)) + ", Message: " + message;
}

}  // namespace engine::services
