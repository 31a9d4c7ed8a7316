/*
 * Checks how a screen's size, density and safe area depend on each other, and what happens to bad
 * values. Each test builds its own default screen, so the expected numbers start from 720 by 1280.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/log/Log.h"
#include "platform/engine/view/Screen.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Rect;
using engine::Screen;

namespace {

TEST(Screen, StartsAsAPortraitPhoneWithAllOfItSafe) {
    const Screen screen;
    EXPECT_EQ(screen.width(), 720);
    EXPECT_EQ(screen.height(), 1280);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 720, 1280}));
}

TEST(Screen, ANewResolutionMakesTheWholeScreenSafeAgain) {
    Screen screen;
    screen.SetSafeArea({0, 60, 720, 1160});
    EXPECT_EQ(screen.safeArea(), (Rect{0, 60, 720, 1160}));
    screen.SetResolution(1920, 1080);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1920, 1080}));
}

TEST(Screen, BadValuesAreReportedAndRefusedOrClipped) {
    Screen screen;
    engine::LogCapture log;
    // Each of these three calls is refused whole, leaving the defaults, and logs one line.
    screen.SetResolution(0, 500);
    screen.SetDpi(-1);
    screen.SetSafeArea({0, 0, std::numeric_limits<float>::infinity(), 10});
    EXPECT_EQ(screen.width(), 720);
    EXPECT_EQ(screen.dpi(), 320.0F);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(log.Lines().size(), 3U);

    // Finite but oversized values are trimmed: -20 becomes 0 and 800 becomes 720, while 100 and
    // 1000 already fit.
    screen.SetSafeArea({-20, 100, 800, 1000});
    EXPECT_EQ(screen.safeArea(), (Rect{0, 100, 720, 1000}));
    EXPECT_TRUE(log.ContainsPart("clipped"));
}

}  // namespace
