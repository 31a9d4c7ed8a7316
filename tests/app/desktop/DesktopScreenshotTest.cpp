// Runs the real game in a window and reads back the frames it saves, as a player would see
// them (see GameScreenshot.h).

#include "tests/app/desktop/GameScreenshot.h"

namespace {

using namespace game_screenshot;

TEST_F(DesktopScreenshot, StreetShowsTheRoadItsPavementsThePlayerAndHisShadow) {
    const auto picture = Shoot("--scene 2 --frames 120");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    EXPECT_NE(run_.output.find("Loaded scene 2"), std::string::npos) << run_.output;
    // The rig looks down from behind the player, who starts in the middle of the road.
    const Rgb road = picture->At(0.5F, 0.35F);
    EXPECT_TRUE(Near(road, {0x5D, 0x61, 0x66}, 24)) << "the lit road is " << Describe(road);
    const Rgb pavement = picture->At(0.95F, 0.25F);
    EXPECT_TRUE(Near(pavement, {0xC8, 0xC4, 0xBA}, 40)) << "the pavement is " << Describe(pavement);
    const Rgb lawn = picture->At(0.99F, 0.12F);
    EXPECT_GT(lawn.g, lawn.r + 40) << "the lawn beyond is " << Describe(lawn);
    const Rgb player = picture->At(0.5F, 0.47F);
    EXPECT_GT(player.b, player.r + 80) << "the player's blue hoodie is " << Describe(player);
    // The soft shadow at the player's feet is darker than the open road beside it.
    const Rgb shadow = picture->At(0.5F, 0.505F);
    const Rgb open = picture->At(0.62F, 0.505F);
    EXPECT_LT(shadow.g + 8, open.g) << Describe(shadow) << " against " << Describe(open);
}

TEST_F(DesktopScreenshot, RaceShowsTheSandAndTheGreenLightBeforeTheStart) {
    const auto picture = Shoot("--scene 7 --frames 60");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    EXPECT_NE(run_.output.find("Loaded scene 7"), std::string::npos) << run_.output;
    const Rgb sand = picture->At(0.1F, 0.75F);
    EXPECT_GT(sand.r, sand.b + 40) << "the sand, under the start overlay, is " << Describe(sand);
    // The lower lamp of the light in the corner is lit green.
    const Rgb light = picture->At(0.89F, 0.13F);
    EXPECT_GT(light.g, light.r + 60) << "the light in the corner is " << Describe(light);
}

// The bot wins the race; five seconds after the finish the reward screen is up over the dimmed
// field: its green window, the reward's diamond, the claim button.
TEST_F(DesktopScreenshot, RaceWinShowsTheRewardScreen) {
    const auto picture = Shoot("--scene 7 --autoplay --frames 2110");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    const Rgb window = picture->At(0.15F, 0.62F);
    EXPECT_TRUE(Near(window, {0x1D, 0x6B, 0x3E}, 30)) << "the window is " << Describe(window);
    const Rgb claim = picture->At(0.3F, 0.56F);
    EXPECT_GT(claim.r, window.r + 60) << "the amber claim button is " << Describe(claim);
    const Rgb gem = picture->At(0.37F, 0.37F);
    EXPECT_GT(gem.b, gem.r + 60) << "the reward's diamond is " << Describe(gem);
}

// The bot taps the start screen; five seconds in, the hint has lit one panel of every row.
TEST_F(DesktopScreenshot, GlassBridgeLightsItsSafePanelsGreen) {
    const auto picture = Shoot("--scene 8 --autoplay --frames 300");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    int green = 0;
    for (float y = 0.1F; y < 0.55F; y += 0.01F) {
        for (float x = 0.2F; x < 0.8F; x += 0.01F) {
            const Rgb pixel = picture->At(x, y);
            green += pixel.g > pixel.r + 60 && pixel.g > pixel.b + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 300) << "green pixels on the bridge: " << green;
}

TEST_F(DesktopScreenshot, CandyShowsItsDarkerShapeInTheLightCandy) {
    const auto picture = Shoot("--scene 9 --frames 60");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    // The first candy's circle in the middle, the candy to cut away around it.
    const Rgb shape = picture->At(0.55F, 0.53F);
    const Rgb around = picture->At(0.8F, 0.53F);
    EXPECT_GT(shape.r, shape.b + 60) << "the shape is " << Describe(shape);
    EXPECT_GT(around.r, around.b + 60) << "the candy around it is " << Describe(around);
    EXPECT_GT(around.g, shape.g + 20) << Describe(around) << " against " << Describe(shape);
}

TEST(DesktopWithoutGl, ExitsWithOneAndPointsToHeadless) {
    testing_support::TempFolder data;
    // SDL's dummy video driver has no GL at all.
    const ProcessResult run =
        RunGame("--frames 5 --data-dir " + (data.path() / "data").string(), "dummy");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace
