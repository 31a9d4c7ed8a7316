/*
 * Each setter checks its input before it changes anything, so a refused call leaves the old values
 * in place. The safe area depends on the size: SetResolution resets it to the whole screen, so a
 * frontend sets the resolution first and the safe area after it.
 */
#include "platform/engine/view/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log/Log.h"

namespace engine {

Rect Screen::fullArea() const {
    return {0.0F, 0.0F, static_cast<float>(width_), static_cast<float>(height_)};
}

float Screen::aspect() const {
    // SetResolution refuses a height below 1, so this never divides by zero; 720x1280 gives
    // 0.5625.
    return static_cast<float>(width_) / static_cast<float>(height_);
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen::SetResolution: " + std::to_string(width) + "x" +
                   std::to_string(height) + " is not a screen size; keeping " +
                   std::to_string(width_) + "x" + std::to_string(height_));
        return;
    }
    width_ = width;
    height_ = height;
    safeArea_ = fullArea();
}

void Screen::SetDpi(float dpi) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(dpi > 0.0F)) {
        Log::Error("Screen::SetDpi: the density must be positive, got " + std::to_string(dpi));
        return;
    }
    dpi_ = dpi;
}

void Screen::SetSafeArea(Rect area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height)) {
        Log::Error("Screen::SetSafeArea: the area is not a finite rectangle; keeping the old one");
        return;
    }
    const Rect full = fullArea();
    const float xMin = std::clamp(area.min().x, 0.0F, full.width);
    const float yMin = std::clamp(area.min().y, 0.0F, full.height);
    // The clamped minimum is the lower bound, so an area wholly outside shrinks to nothing: on a
    // 720 wide screen, 800 to 900 becomes 720 to 720.
    const float xMax = std::clamp(area.max().x, xMin, full.width);
    const float yMax = std::clamp(area.max().y, yMin, full.height);
    const Rect clipped = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    if (!(clipped == area)) {
        Log::Warning("Screen::SetSafeArea: the area reaches outside the screen; clipped to it");
    }
    safeArea_ = clipped;
}

}  // namespace engine
