/*
 * Works out a banner's height from its width in whole numbers.
 */
#include "platform/services/ads/AdaptiveBannerSize.h"

#include <algorithm>

namespace engine::services {
namespace {

constexpr int kHeightPerBand = 50;
constexpr int kBandWidth = 320;
constexpr int kMinHeight = 50;
constexpr int kMaxHeight = 90;
constexpr int kMaxWidth = 100'000;  // Keeps the product below int's range.

}  // namespace

AdSize AnchoredAdaptiveBannerSize(int widthDp) {
    if (widthDp <= 0) {
        return {};
    }
    const int width = std::min(widthDp, kMaxWidth);
    // Half a band is added to round to the nearest: 400 dp gives 20160 / 320 = 63, while 600 dp
    // gives 94, cut to 90.
    const int rounded = (width * kHeightPerBand + kBandWidth / 2) / kBandWidth;
    return {width, std::clamp(rounded, kMinHeight, kMaxHeight)};
}

}  // namespace engine::services
