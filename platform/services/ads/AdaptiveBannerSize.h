#pragma once

// The size of an anchored adaptive banner for a screen width, as the real networks pick it:
// about 50 dp of height per 320 dp of width, never below 50 dp nor above 90 dp.

#include "platform/services/ads/AdTypes.h"

namespace engine::services {

// Invalid (zero) for a width of 0 or less.
AdSize AnchoredAdaptiveBannerSize(int widthDp);

}  // namespace engine::services
