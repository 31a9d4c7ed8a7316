#pragma once

// The house-ad network's behaviour from the build's settings ("ads.testMode", "ads.seed",
// "ads.fillRate", "ads.minLoadSeconds", "ads.maxLoadSeconds", "ads.showFailureRate",
// "ads.rewardedSeconds", "ads.interstitialCloseSeconds", "ads.icons"). A missing key keeps its
// default; a value that does not read as its kind is logged by key and keeps its default. The
// fills and failures follow `seed` unless "ads.seed" fixes one.

#include <cstdint>

#include "platform/services/BuildSettings.h"
#include "platform/services/ads/HouseAdConfig.h"

engine::services::HouseAdConfig HouseAdConfigFrom(const engine::services::BuildSettings& settings,
                                                  std::uint64_t seed);
