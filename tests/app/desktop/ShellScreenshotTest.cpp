// The splash and the menu as a player sees them: the first frame already shows something.

#include "tests/app/desktop/GameScreenshot.h"

namespace {

using namespace game_screenshot;

bool White(Rgb pixel) {
    return pixel.r > 235 && pixel.g > 235 && pixel.b > 235;
}
bool Black(Rgb pixel) {
    return pixel.r < 8 && pixel.g < 8 && pixel.b < 8;
}

TEST_F(DesktopScreenshot, TheFirstFrameOfAFirstLaunchShowsTheConsentOverTheSplash) {
    const auto picture = Shoot("--frames 1");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    const int black = picture->Count(0.0F, 0.0F, 1.0F, 1.0F, Black);
    EXPECT_LT(black, picture->width() * picture->height() / 2) << "black pixels: " << black;
    // The popup's white window in the middle.
    EXPECT_TRUE(White(picture->At(0.5F, 0.7F))) << Describe(picture->At(0.5F, 0.7F));
}

}  // namespace
