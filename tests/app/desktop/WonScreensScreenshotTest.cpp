// The won end screens as a player sees them, held up by the bot (--hold-end-screen) a few
// seconds after each win: the window with its title and result line readable, the race's
// reward, confetti over the street and the bridge, and buttons that stand out from the window
// with readable labels. Positions are fractions of the 720 x 1280 window.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/desktop/LevelLookShot.h"

namespace {

using testing_support::Area;
using testing_support::Contrast;
using testing_support::Describe;
using testing_support::kDistinct;
using testing_support::kReadable;
using testing_support::Rgb;

// Red has to be over 90 and lead green by more than 60 and blue by more than 20, so (200, 100,
// 150) counts while a grey or a white, with equal channels, cannot.
bool Pink(Rgb c) {
    return c.r > 90 && c.r > c.g + 60 && c.r > c.b + 20;
}

// The floor on green keeps this to light, cyan-leaning blues: (60, 180, 230) counts, a deep blue
// such as (40, 60, 220) does not.
bool DiamondBlue(Rgb c) {
    return c.b > 180 && c.b > c.r + 80 && c.g > 140;
}

// The point x, y samples the button's bare face, so it has to lie on the button but outside the
// label area; on a letter it would read the text colour instead.
struct ScreenButton {
    const char* name;
    float x;
    float y;
    Area label;
};

struct WonScreen {
    // Doubles as the suffix of the generated test's name, so it has to be unique and made of
    // letters, digits and underscores, as in GlassBridge.
    const char* what;
    const char* arguments;
    Area title;
    Area result;
    std::vector<ScreenButton> buttons;
    // The diamond and the amount beside it.
    std::optional<Area> rewardGem;
    // Has to be set whenever rewardGem is: the test looks only at rewardGem before dereferencing
    // both.
    std::optional<Area> rewardAmount;
    bool confetti;
};

// GoogleTest finds this by argument-dependent lookup and prints the screen's name as the parameter
// instead of a dump of its bytes.
void PrintTo(const WonScreen& screen, std::ostream* out) {
    *out << screen.what;
}

// On the 720 x 1280 window this spans x 180 to 540 and y from about 397 to 474.
const Area kEndTitle{0.25F, 0.31F, 0.75F, 0.37F};
const Area kEndResult{0.25F, 0.385F, 0.75F, 0.425F};
// The face is read at about pixel (180, 660), well left of the label, which starts at x 0.38 or
// about pixel 274.
const ScreenButton kNext{"Next", 0.25F, 0.516F, {0.38F, 0.495F, 0.62F, 0.535F}};
const ScreenButton kHome{"Home", 0.25F, 0.615F, {0.38F, 0.595F, 0.62F, 0.635F}};

class WonScreens : public testing_support::GameScreenshot,
                   public ::testing::WithParamInterface<WonScreen> {};

TEST_P(WonScreens, ShowTheWindowTheResultTheRewardAndClearButtons) {
    const WonScreen& screen = GetParam();
    const auto shot = Take(screen.arguments);
    // Tested before the shot is required, so that a machine without a GL window skips the test
    // rather than failing it.
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(shot);
    // A point near the left edge, clear of the buttons and the text. The colour is kept because
    // each button's face is compared with it below.
    const Rgb panel = shot->At(0.095F, 0.5F);
    EXPECT_TRUE(panel.g > panel.r + 50 && panel.g > panel.b + 30)
        << "the green window is up: " << Describe(panel);
    EXPECT_GE(shot->TextContrast(screen.title), kReadable) << "the title";
    EXPECT_GE(shot->TextContrast(screen.result), kReadable) << "the result line";
    for (const ScreenButton& button : screen.buttons) {
        const Rgb face = shot->At(button.x, button.y);
        EXPECT_GE(Contrast(face, panel), kDistinct)
            << button.name << " " << Describe(face) << " stands out from the window";
        EXPECT_GE(shot->TextContrast(button.label), kReadable) << button.name << "'s label";
    }
    // Only the race has a reward. The diamond has to cover more than a fifth of its area, which
    // leaves room for the background around its shape.
    if (screen.rewardGem) {
        EXPECT_GT(shot->Share(*screen.rewardGem, DiamondBlue), 0.2) << "the reward's diamond";
        EXPECT_GE(shot->TextContrast(*screen.rewardAmount), kReadable) << "its amount";
    }
    // The strip is the top 128 rows of the window, 92160 pixels, so 0.005 asks for about 461 pink
    // ones. Falling pieces are sparse, hence the low bar.
    if (screen.confetti) {
        // Above the window, where nothing else on the street or the bridge is pink.
        EXPECT_GT(shot->Share({0.0F, 0.0F, 1.0F, 0.1F}, Pink), 0.005)
            << "confetti rains over the level";
    }
}

// Each row runs the game once with its own frame count, which has to reach past the win on that
// level. A change to a level's length or to the bot's pace can therefore call for a new count
// here.
INSTANTIATE_TEST_SUITE_P(
    EachLevelKind, WonScreens,
    ::testing::Values(WonScreen{"Street",
                                "--scene 2 --autoplay --hold-end-screen --frames 2450",
                                kEndTitle,
                                kEndResult,
                                {kNext, kHome},
                                std::nullopt,
                                std::nullopt,
                                true},
                      WonScreen{"GlassBridge",
                                "--scene 8 --autoplay --hold-end-screen --frames 1500",
                                kEndTitle,
                                kEndResult,
                                {kNext, kHome},
                                std::nullopt,
                                std::nullopt,
                                true},
                      WonScreen{"Candy",
                                "--scene 9 --autoplay --hold-end-screen --frames 650",
                                kEndTitle,
                                kEndResult,
                                {{"Next", 0.25F, 0.489F, {0.38F, 0.47F, 0.62F, 0.51F}},
                                 {"Another candy", 0.25F, 0.578F, {0.3F, 0.56F, 0.7F, 0.598F}},
                                 {"Home", 0.25F, 0.666F, {0.38F, 0.648F, 0.62F, 0.686F}}},
                                std::nullopt,
                                std::nullopt,
                                false},
                      // The race's won screen is its reward screen.
                      WonScreen{"Race",
                                "--scene 7 --autoplay --hold-end-screen --frames 2300",
                                {0.25F, 0.255F, 0.75F, 0.3F},
                                {0.3F, 0.31F, 0.7F, 0.33F},
                                {{"Claim", 0.25F, 0.5625F, {0.38F, 0.545F, 0.62F, 0.58F}},
                                 {"No Ads", 0.4F, 0.745F, {0.42F, 0.735F, 0.58F, 0.755F}}},
                                Area{0.33F, 0.35F, 0.41F, 0.39F},
                                Area{0.43F, 0.35F, 0.58F, 0.39F},
                                false}),
    [](const ::testing::TestParamInfo<WonScreen>& each) { return std::string(each.param.what); });

}  // namespace
