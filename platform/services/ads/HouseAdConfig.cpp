/*
 * Repairs a house-ad configuration field by field, so the code that uses it can rely on finite
 * times of 0 or more, rates within 0 to 1 and an ordered load range. Replacements come from a
 * default-constructed config, so the defaults live in one place.
 */
#include "platform/services/ads/HouseAdConfig.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/log/Log.h"

namespace engine::services {
namespace {

void CheckSeconds(double& value, double fallback, const char* name) {
    if (!std::isfinite(value) || value < 0.0) {
        Log::Warning(std::string("House ads: ") + name + " must be a time of 0 or more; using " +
                     std::to_string(fallback));
        value = fallback;
    }
}

// NaN and infinity take the default, and have to be caught first: NaN compares false with both
// limits and would pass the range test. A finite rate is clamped instead, so 1.5 becomes 1.
void CheckRate(double& value, double fallback, const char* name) {
    if (!std::isfinite(value)) {
        Log::Warning(std::string("House ads: ") + name + " is not a number; using " +
                     std::to_string(fallback));
        value = fallback;
    } else if (value < 0.0 || value > 1.0) {
        Log::Warning(std::string("House ads: ") + name + " must lie between 0 and 1; clamped");
        value = std::clamp(value, 0.0, 1.0);
    }
}

}  // namespace

HouseAdConfig Checked(HouseAdConfig config) {
    const HouseAdConfig defaults;
    CheckSeconds(config.initializeSeconds, defaults.initializeSeconds, "initializeSeconds");
    CheckSeconds(config.minLoadSeconds, defaults.minLoadSeconds, "minLoadSeconds");
    CheckSeconds(config.maxLoadSeconds, defaults.maxLoadSeconds, "maxLoadSeconds");
    // Compared only after both times are valid. A range of 3 to -1 first becomes 3 to 1.8, the
    // default maximum, and is then swapped to 1.8 to 3.
    if (config.minLoadSeconds > config.maxLoadSeconds) {
        Log::Warning("House ads: minLoadSeconds is above maxLoadSeconds; swapped");
        std::swap(config.minLoadSeconds, config.maxLoadSeconds);
    }
    CheckRate(config.fillRate, defaults.fillRate, "fillRate");
    CheckRate(config.showFailureRate, defaults.showFailureRate, "showFailureRate");
    CheckSeconds(config.openSeconds, defaults.openSeconds, "openSeconds");
    CheckSeconds(config.interstitialCloseSeconds, defaults.interstitialCloseSeconds,
                 "interstitialCloseSeconds");
    CheckSeconds(config.appOpenCloseSeconds, defaults.appOpenCloseSeconds, "appOpenCloseSeconds");
    CheckSeconds(config.rewardedSeconds, defaults.rewardedSeconds, "rewardedSeconds");
    if (!std::isfinite(config.rewardAmount)) {
        Log::Warning("House ads: rewardAmount is not a number; using the default");
        config.rewardAmount = defaults.rewardAmount;
    }
    if (config.safeAreaWidthDp <= 0) {
        Log::Warning("House ads: safeAreaWidthDp must be above 0; using the default");
        config.safeAreaWidthDp = defaults.safeAreaWidthDp;
    }
    return config;
}

}  // namespace engine::services
