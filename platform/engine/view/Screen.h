#pragma once

// The screen the game draws to: its size in pixels, its density and the safe area (the part
// not covered by notches and rounded corners), all in pixels with the origin at the bottom
// left. Headless runs see a 720x1280 portrait phone; a frontend sets the real values.

#include "platform/engine/math/Bounds.h"

namespace engine {

class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    Rect safeArea() const { return safeArea_; }
    Rect fullArea() const;
    float aspect() const;

    // The safe area becomes the whole new screen. Sizes below one pixel are refused.
    void SetResolution(int width, int height);
    void SetDpi(float dpi);
    // Clipped to the screen.
    void SetSafeArea(Rect area);

private:
    int width_ = 720;
    int height_ = 1280;
    float dpi_ = 320.0F;
    Rect safeArea_{0.0F, 0.0F, 720.0F, 1280.0F};
};

}  // namespace engine
