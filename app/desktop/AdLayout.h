#pragma once

// Where the house ads go on the window, in drawable pixels with the origin at the top left: the
// banner at the bottom of the safe area at its adaptive height, the full-screen ad over the
// whole safe area with its close button in the top right corner. Density-independent pixels
// follow the screen's density (160 dpi is one pixel per dp).

#include "platform/engine/view/Screen.h"
#include "platform/services/ads/AdTypes.h"

namespace desktop {

struct PixelRect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

float PixelsPerDp(const engine::Screen& screen);
// The safe area's width in dp, as the ad network sizes banners for it.
int SafeAreaWidthDp(const engine::Screen& screen);
PixelRect SafeAreaRect(const engine::Screen& screen);
// Centred at the bottom of the safe area (or at its top).
PixelRect BannerRect(engine::services::AdSize size, engine::services::BannerPosition position,
                     const engine::Screen& screen);
PixelRect CloseButtonRect(const engine::Screen& screen);

}  // namespace desktop
