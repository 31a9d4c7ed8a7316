// The levels' HUDs and end screens as a player sees them in the window: every HUD text readable
// on its backing (4.5:1 or better, measured on the pixels), the icons drawn rather than flat
// squares, the end screen's parts present over the dimmed level. Positions are the scenes'
// canvas units (1080 x 1920) as fractions of the 720 x 1280 window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gamekit/PersistentKeys.h"
#include "platform/services/KeyValueStore.h"
#include "tests/app/desktop/LevelLookShot.h"

namespace {

using testing_support::Area;
using testing_support::Contrast;
using testing_support::Describe;
using testing_support::kDistinct;
using testing_support::kReadable;
using testing_support::Rgb;
using testing_support::Shot;

bool White(Rgb c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}

bool Orange(Rgb c) {
    return c.r > 200 && c.g > 80 && c.g < 190 && c.b < 90;
}

bool Amber(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 130;
}

struct TextOnBacking {
    const char* what;
    Area area;
};

class LevelLooks : public testing_support::GameScreenshot {
protected:
    void ExpectReadable(const Shot& shot, std::initializer_list<TextOnBacking> texts) {
        for (const TextOnBacking& text : texts) {
            EXPECT_GE(shot.TextContrast(text.area), kReadable) << text.what;
        }
    }
};

TEST_F(LevelLooks, StreetHudTextsReadOnTheirBackingsAndItsIconsAreDrawn) {
    const auto shot = Take("--scene 2 --frames 120");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(shot);
    ExpectReadable(*shot, {{"the bell count", {0.12F, 0.025F, 0.26F, 0.07F}},
                           {"the street's name", {0.30F, 0.025F, 0.70F, 0.07F}},
                           {"the message line", {0.25F, 0.22F, 0.75F, 0.26F}}});

    // The heat icon is a flame on a dark badge, not a flat square.
    const Area flame{0.137F, 0.083F, 0.211F, 0.125F};
    const double lit = shot->Share(flame, Orange);
    EXPECT_GT(lit, 0.15) << "the flame is drawn";
    EXPECT_LT(lit, 0.75) << "and it is not a filled square";
    EXPECT_GE(Contrast(shot->At(0.131F, 0.104F), {0xFF, 0x8C, 0x1A}), kDistinct)
        << "its badge sets it off";

    // The heat bar's track is opaque: the same dark colour whatever the street under it.
    const Rgb track = shot->At(0.55F, 0.104F);
    EXPECT_LT(std::abs(track.r - 0x1B) + std::abs(track.g - 0x26) + std::abs(track.b - 0x31), 12)
        << "the track is " << Describe(track);

    // The pause button shows two bars with the button's colour between them.
    EXPECT_TRUE(White(shot->At(0.885F, 0.057F))) << Describe(shot->At(0.885F, 0.057F));
    EXPECT_TRUE(White(shot->At(0.912F, 0.057F))) << Describe(shot->At(0.912F, 0.057F));
    EXPECT_FALSE(White(shot->At(0.898F, 0.057F))) << "the gap between the bars";
}

// The zoom button under the pause button shows a magnifier: a ring with its handle down to the
// right and a sign in the lens, a minus while the camera is close (press to see more), a plus
// once it is up. Sampled in window pixels around the lens's middle.
TEST_F(LevelLooks, ZoomButtonShowsAMagnifierWithThePlusOrTheMinus) {
    struct Face {
        const char* what;
        float storedZoom;
        bool plus;
    };
    for (const Face& face : {Face{"close: the minus", PrefKeys::CameraZoom.defaultValue, false},
                             Face{"zoomed out: the plus", -1.0F, true}}) {
        SCOPED_TRACE(face.what);
        {
            // The save the game then opens, as a player's last street left it.
            auto save =
                engine::services::KeyValueStore::Open(folder_.path() / "data" / "prefs.sqlite");
            ASSERT_TRUE(save);
            save->SetFloat(PrefKeys::CameraZoom.name, face.storedZoom);
        }
        const auto shot = Take("--scene 2 --frames 120");
        if (noWindow_) {
            GTEST_SKIP() << "No GL window on this machine: " << run_.output;
        }
        ASSERT_TRUE(shot);
        const auto at = [&](float x, float y) {
            return shot->At(x / static_cast<float>(shot->width()),
                            y / static_cast<float>(shot->height()));
        };
        constexpr float kLensX = 641.5F;
        constexpr float kLensY = 187.5F;
        const Rgb button = at(kLensX - 6.0F, kLensY + 6.0F);
        EXPECT_FALSE(White(button)) << "the lens is open: " << Describe(button);
        EXPECT_TRUE(White(at(kLensX, kLensY - 17.0F))) << "the ring's top";
        EXPECT_TRUE(White(at(kLensX + 18.0F, kLensY))) << "the ring's right";
        EXPECT_TRUE(White(at(kLensX + 24.5F, kLensY + 24.5F))) << "the handle";
        EXPECT_FALSE(White(at(kLensX - 24.0F, kLensY + 24.0F))) << "no handle to the left";
        EXPECT_TRUE(White(at(kLensX - 6.0F, kLensY))) << "the sign's crossbar";
        EXPECT_TRUE(White(at(kLensX + 6.0F, kLensY)));
        EXPECT_EQ(White(at(kLensX, kLensY - 6.0F)), face.plus) << "the plus's upright";
        EXPECT_EQ(White(at(kLensX, kLensY + 6.0F)), face.plus);
        EXPECT_GE(Contrast(button, {0xFF, 0xFF, 0xFF}), kReadable) << "white on the button";
    }
}

// From the start line the guards behind the finish are some forty pixels tall: each still
// reads as a guard, a white sign on a black mask over a dark pink suit. Ten seconds in, with
// the camera following the bot, looked for between the HUD's top row and the guide line.
TEST_F(LevelLooks, RaceGuardsShowTheirSignedMasksAndSuitsFromTheRunnersCamera) {
    const auto shot = Take("--scene 7 --autoplay --frames 600");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(shot);
    const auto at = [&](int x, int y) {
        return shot->At((static_cast<float>(x) + 0.5F) / static_cast<float>(shot->width()),
                        (static_cast<float>(y) + 0.5F) / static_cast<float>(shot->height()));
    };
    const auto black = [](Rgb c) { return std::max({c.r, c.g, c.b}) < 45; };
    const auto suit = [](Rgb c) { return c.r > 110 && c.g < 70 && c.r > c.b + 40; };
    // A sign: white with the mask's black a few pixels to either side.
    const auto sign = [&](int x, int y) {
        bool left = false;
        bool right = false;
        for (int d = 1; d <= 5; ++d) {
            left = left || black(at(x - d, y));
            right = right || black(at(x + d, y));
        }
        return White(at(x, y)) && left && right;
    };
    struct Guard {
        int left;
        int right;
        int bottom;
    };
    std::vector<Guard> guards;
    const int top = shot->height() * 9 / 100;
    const int bottom = shot->height() / 5;
    for (int x = shot->width() / 4; x < shot->width() * 4 / 5; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (!sign(x, y)) {
                continue;
            }
            if (guards.empty() || x - guards.back().right > 8) {
                guards.push_back({x, x, y});
            }
            guards.back().right = x;
            guards.back().bottom = std::max(guards.back().bottom, y);
        }
    }
    ASSERT_GE(guards.size(), 2U) << "masks with their signs, one each side of the doll";
    for (const Guard& guard : guards) {
        const int middle = (guard.left + guard.right) / 2;
        int suited = 0;
        for (int x = middle - 12; x <= middle + 12; ++x) {
            for (int y = guard.bottom + 4; y < guard.bottom + 40; ++y) {
                suited += suit(at(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(suited, 80) << "the suit under the mask at x " << middle;
    }
}

// Eleven seconds in, the bot has run through the first song and stands on red, the guide line
// under the timer.
TEST_F(LevelLooks, RaceHudTextsReadAndTheLightIsALampInItsHousing) {
    const auto shot = Take("--scene 7 --autoplay --frames 700");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(shot);
    ExpectReadable(*shot, {{"the countdown", {0.37F, 0.03F, 0.63F, 0.075F}},
                           {"the guide line", {0.2F, 0.23F, 0.8F, 0.27F}}});
    const Rgb red = shot->At(0.889F, 0.057F);
    EXPECT_GT(red.r, red.g + 120) << "the red lamp is lit: " << Describe(red);
    const Rgb green = shot->At(0.889F, 0.13F);
    EXPECT_LT(green.g, 0x60) << "the green lamp is dark: " << Describe(green);
    EXPECT_GT(green.g, green.r) << "but still a green lamp";
    // Between the lamps, the housing.
    EXPECT_LT(testing_support::Luminance(shot->At(0.889F, 0.094F)), 0.03);
}

// The careless bot is caught on the first street: the failed screen pops over the dimmed
// street and says how far the player got.
TEST_F(LevelLooks, FailedScreenShowsHowItWentWithClearButtonsOverTheDimmedLevel) {
    const auto shot = Take("--scene 2 --autoplay --careless --frames 620");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(shot);
    const Rgb panel = shot->At(0.095F, 0.5F);
    EXPECT_GT(panel.r, panel.g + 60)
        << "the red window has popped to full size: " << Describe(panel);
    EXPECT_GE(shot->TextContrast({0.25F, 0.385F, 0.75F, 0.425F}), kReadable)
        << "the line of bells rung";
    EXPECT_GE(shot->TextContrast({0.25F, 0.31F, 0.75F, 0.37F}), kReadable) << "the title";
    const Rgb retry = shot->At(0.25F, 0.516F);
    EXPECT_GE(Contrast(retry, panel), kDistinct) << "Try again stands out from the window";
    EXPECT_GE(shot->TextContrast({0.38F, 0.495F, 0.62F, 0.535F}), kReadable) << "its label";
    const Rgb home = shot->At(0.25F, 0.617F);
    EXPECT_GE(Contrast(home, panel), kDistinct) << "so does Home";
    const Rgb behind = shot->At(0.04F, 0.9F);
    EXPECT_GT(std::max({behind.r, behind.g, behind.b}), 25)
        << "the street shows through, dimmed: " << Describe(behind);
}

TEST_F(LevelLooks, GlassStartOverlayReachesTheCornersAndTheJumpButtonsShowArrows) {
    const auto start = Take("--scene 8 --frames 60");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(start);
    const auto dimmedAlike = [&](float x, float y, float insideX, float insideY) {
        const Rgb corner = start->At(x, y);
        const Rgb inside = start->At(insideX, insideY);
        EXPECT_LT(std::abs(corner.r - inside.r) + std::abs(corner.g - inside.g) +
                      std::abs(corner.b - inside.b),
                  16)
            << "the corner " << Describe(corner) << " is dimmed as " << Describe(inside);
    };
    dimmedAlike(0.002F, 0.998F, 0.03F, 0.97F);
    dimmedAlike(0.998F, 0.998F, 0.97F, 0.97F);
    EXPECT_GE(start->TextContrast({0.34F, 0.785F, 0.66F, 0.815F}), kReadable) << "Tap to play";

    const auto play = Take("--scene 8 --autoplay --frames 300");
    ASSERT_TRUE(play);
    // An arrow is tall at its head's base and thin along its shaft: measured down one column
    // each side of the button's middle, Left is tall on its left, Right on its right.
    const auto heights = [&](float centre) {
        const auto column = [&](float x) { return play->Share({x, 0.8F, x, 0.89F}, White); };
        return std::pair{column(centre - 0.012F), column(centre + 0.012F)};
    };
    const auto [leftOfLeft, rightOfLeft] = heights(0.25F);
    EXPECT_GT(leftOfLeft, 2 * rightOfLeft) << "Left points left";
    EXPECT_GT(rightOfLeft, 0.1) << "along its shaft";
    const auto [leftOfRight, rightOfRight] = heights(0.75F);
    EXPECT_GT(rightOfRight, 2 * leftOfRight) << "Right points right";
    EXPECT_GT(leftOfRight, 0.1) << "along its shaft";
}

// Two and a half seconds into carving, the ring has lost some of its dots and counts the cut.
TEST_F(LevelLooks, CandyRingOfPiecesLeftLightsWhatIsLeftAndCountsTheCut) {
    const auto shot = Take("--scene 9 --autoplay --frames 150");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(shot);
    constexpr int kDots = 28;
    constexpr float kPi = 3.14159265F;
    int lit = 0;
    for (int i = 0; i < kDots; ++i) {
        const float angle = kPi / 2 - 2 * kPi * static_cast<float>(i) / kDots;
        const float x = (540.0F + 125.0F * std::cos(angle)) / 1080.0F;
        const float y = (325.0F - 125.0F * std::sin(angle)) / 1920.0F;
        lit += Amber(shot->At(x, y)) ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "candy is left";
    EXPECT_LT(lit, kDots) << "some is cut";
    EXPECT_GE(shot->TextContrast({0.43F, 0.155F, 0.57F, 0.185F}), kReadable) << "the count";
}

}  // namespace
