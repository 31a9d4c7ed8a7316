// The splash and the menu as a player sees them: the first frame already shows something, the
// logo is drawn, the menu's street is behind its buttons, and Ready names the level.

#include "tests/app/desktop/GameScreenshot.h"

namespace {

using namespace game_screenshot;

// The logo's bell is gold on a red disc.
bool Gold(Rgb pixel) {
    return pixel.r > 200 && pixel.g > 140 && pixel.g < 200 && pixel.b < 110;
}
bool Red(Rgb pixel) {
    return pixel.r > 160 && pixel.g < 80 && pixel.b < 70;
}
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

TEST_F(DesktopScreenshot, SplashShowsTheLogoOverTheTitle) {
    // Accepted after one second, the splash shows for two before the menu loads.
    const auto picture = Shoot("--accept-consent --frames 120");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    // The disc is 280 pixels wide at a quarter of the height; the bell and its ring inside.
    const int gold = picture->Count(0.35F, 0.15F, 0.65F, 0.35F, Gold);
    const int red = picture->Count(0.35F, 0.15F, 0.65F, 0.35F, Red);
    EXPECT_GT(gold, 4000) << "gold pixels of the bell: " << gold;
    EXPECT_GT(red, 15000) << "red pixels of the disc: " << red;
    EXPECT_GT(picture->Count(0.2F, 0.37F, 0.8F, 0.43F, White), 1500) << "the title";
}

TEST_F(DesktopScreenshot, MenuShowsItsStreetTheLogoAGearAndTheLevelOnReady) {
    const auto picture = Shoot("--scene 1 --frames 120");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
    // The menu's canvas is 1080 x 1920 units shown at two thirds on the 720 x 1280 window.
    for (const Sample& sample : {
             Sample{"Ready button, left of its label", 0.22F, 0.68F, {0x28, 0xB4, 0x63}},
             Sample{"Play button, left of its label", 0.22F, 0.79F, {0xE6, 0x7E, 0x22}},
         }) {
        EXPECT_TRUE(Near(picture->At(sample.x, sample.y), sample.colour, 8))
            << sample.what << " is " << Describe(picture->At(sample.x, sample.y));
    }
    const Rgb sky = picture->At(0.5F, 0.03F);
    EXPECT_GT(sky.b, sky.r + 30) << "the sky over the street is " << Describe(sky);
    const Rgb pavement = picture->At(0.9F, 0.575F);
    EXPECT_TRUE(Near(pavement, {0xC8, 0xC4, 0xBA}, 30)) << "the pavement is " << Describe(pavement);
    const Rgb lawn = picture->At(0.86F, 0.5F);
    EXPECT_GT(lawn.g, lawn.r + 30) << "the lawn between the houses is " << Describe(lawn);
    EXPECT_GT(picture->Count(0.42F, 0.1F, 0.58F, 0.22F, Gold), 1500) << "the logo's bell";
    EXPECT_GT(picture->Count(0.85F, 0.02F, 0.97F, 0.09F, White), 800) << "the gear";
    // "Level 1" in white across the middle of the green button.
    EXPECT_GT(picture->Count(0.35F, 0.66F, 0.65F, 0.70F, White), 800) << "Ready's label";
    // The walker in his blue hoodie on the pavement between the title and the buttons.
    const int hoodie = picture->Count(0.0F, 0.45F, 1.0F, 0.6F, [](Rgb pixel) {
        return pixel.b > pixel.r + 80 && pixel.b > pixel.g + 40 && pixel.b > 150;
    });
    EXPECT_GT(hoodie, 300) << "blue hoodie pixels: " << hoodie;
}

TEST_F(DesktopScreenshot, MenuFirstFrameShowsTheMenuNotBlack) {
    const auto picture = Shoot("--scene 1 --frames 1");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->At(0.22F, 0.7F), {0x28, 0xB4, 0x63}, 8))
        << "Ready is " << Describe(picture->At(0.22F, 0.7F));
    EXPECT_GT(picture->DistinctColours(), 50);
}

}  // namespace
