/*
 * Computes the rectangles that painting and hit testing share, working from the screen's safe area
 * and density.
 */
#include "app/desktop/AdLayout.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr float kBaselineDpi = 160.0F;
constexpr float kCloseButtonDp = 40.0F;
constexpr float kCloseMarginDp = 12.0F;

}  // namespace

float PixelsPerDp(const engine::Screen& screen) {
    // 320 dpi gives 2 pixels per dp. The lower limit keeps a screen that reports 0 dpi from
    // causing a division by zero in SafeAreaWidthDp.
    return std::max(screen.dpi() / kBaselineDpi, 0.5F);
}

int SafeAreaWidthDp(const engine::Screen& screen) {
    return std::max(1, static_cast<int>(std::floor(screen.safeArea().width / PixelsPerDp(screen))));
}

PixelRect SafeAreaRect(const engine::Screen& screen) {
    const engine::Rect safe = screen.safeArea();
    // The engine's safe area counts up from the bottom, so its top edge is flipped: height 1000, y
    // 30 and safe height 900 give 70.
    return {safe.x, static_cast<float>(screen.height()) - safe.y - safe.height, safe.width,
            safe.height};
}

PixelRect BannerRect(engine::services::AdSize size, engine::services::BannerPosition position,
                     const engine::Screen& screen) {
    const PixelRect safe = SafeAreaRect(screen);
    const float scale = PixelsPerDp(screen);
    // A banner larger than the safe area is cut down to it, which also keeps the centring offset
    // from going negative.
    const float width = std::min(static_cast<float>(size.widthDp) * scale, safe.width);
    const float height = std::min(static_cast<float>(size.heightDp) * scale, safe.height);
    const float x = safe.x + (safe.width - width) / 2.0F;
    const float y = position == engine::services::BannerPosition::Bottom
                        ? safe.y + safe.height - height
                        : safe.y;
    return {x, y, width, height};
}

PixelRect CloseButtonRect(const engine::Screen& screen) {
    const PixelRect safe = SafeAreaRect(screen);
    const float scale = PixelsPerDp(screen);
    const float side = kCloseButtonDp * scale;
    const float margin = kCloseMarginDp * scale;
    return {safe.x + safe.width - side - margin, safe.y + margin, side, side};
}

}  // namespace desktop
