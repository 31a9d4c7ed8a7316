// Runs the real game in a window and reads back the frames it saves, as a player would see
// them. Needs a display (CI runs under xvfb-run) or, failing that, SDL's offscreen driver; the
// tests skip when neither can make a GL context.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

using testing_support::ProcessResult;

ProcessResult RunGame(const std::string& arguments, std::string videoDriver = "") {
    // Without a display, SDL's offscreen driver still makes a GL context (EGL). Mesa's own
    // allocations would count as leaks under the sanitizers.
    const char* display = std::getenv("DISPLAY");
    if (videoDriver.empty() && (display == nullptr || *display == '\0')) {
        videoDriver = "offscreen";
    }
    const std::string environment =
        "ASAN_OPTIONS=detect_leaks=0 " +
        (videoDriver.empty() ? std::string() : "SDL_VIDEODRIVER=" + videoDriver + " ");
    return testing_support::RunCommand(environment + std::string(GAME_EXECUTABLE) + " " +
                                       arguments);
}

class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        int channels = 0;
        pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
    }

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // At fractions of the width and height from the top left.
    Rgb At(float x, float y) const {
        const int column = std::min(static_cast<int>(x * static_cast<float>(width_)), width_ - 1);
        const int row = std::min(static_cast<int>(y * static_cast<float>(height_)), height_ - 1);
        const unsigned char* pixel =
            pixels_.get() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(column)) *
                                3;
        return {pixel[0], pixel[1], pixel[2]};
    }

    int DistinctColours() const {
        std::set<int> seen;
        for (int index = 0; index < width_ * height_; index += 97) {
            const unsigned char* pixel = pixels_.get() + static_cast<std::size_t>(index) * 3;
            seen.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
        }
        return static_cast<int>(seen.size());
    }

private:
    struct Free {
        void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0;
    int height_ = 0;
};

bool Near(Rgb actual, Rgb wanted, int tolerance) {
    return std::abs(actual.r - wanted.r) <= tolerance &&
           std::abs(actual.g - wanted.g) <= tolerance && std::abs(actual.b - wanted.b) <= tolerance;
}

std::string Describe(Rgb colour) {
    return "rgb(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

class DesktopScreenshot : public ::testing::Test {
protected:
    // The saved picture, or null when this machine cannot open a GL window (the test skips).
    std::unique_ptr<Picture> Shoot(const std::string& arguments) {
        const std::filesystem::path file = folder_.path() / "shot.png";
        run_ = RunGame(arguments + " --seed 3 --data-dir " + (folder_.path() / "data").string() +
                       " --screenshot " + file.string());
        noWindow_ =
            run_.exitCode == 1 && run_.output.find("no window can be opened") != std::string::npos;
        if (noWindow_) {
            return nullptr;
        }
        EXPECT_EQ(run_.exitCode, 0) << run_.output;
        auto picture = std::make_unique<Picture>(file);
        EXPECT_TRUE(picture->loaded()) << run_.output;
        return picture->loaded() ? std::move(picture) : nullptr;
    }

    testing_support::TempFolder folder_;
    ProcessResult run_;
    bool noWindow_ = false;
};

struct Sample {
    const char* what;
    float x;
    float y;
    Rgb colour;
};

TEST_F(DesktopScreenshot, MenuAfterTheSplashShowsItsButtons) {
    // Four seconds of game time takes the consent and the splash to the menu.
    const auto picture = Shoot("--accept-consent --frames 300");
    if (noWindow_) {
        GTEST_SKIP() << "No GL window on this machine: " << run_.output;
    }
    ASSERT_TRUE(picture);
    EXPECT_NE(run_.output.find("Loaded scene 1"), std::string::npos) << run_.output;
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
    // The menu's canvas is 1080 x 1920 units shown at two thirds on the 720 x 1280 window.
    for (const Sample& sample : {
             Sample{"background", 0.03F, 0.3F, {0x1B, 0x26, 0x31}},
             Sample{"Ready button, left of its label", 0.25F, 0.4375F, {0x28, 0xB4, 0x63}},
             Sample{"Play button, left of its label", 0.25F, 0.5625F, {0xE6, 0x7E, 0x22}},
         }) {
        EXPECT_TRUE(Near(picture->At(sample.x, sample.y), sample.colour, 6))
            << sample.what << " is " << Describe(picture->At(sample.x, sample.y));
    }
}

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
    EXPECT_TRUE(Near(window, {0x1E, 0x84, 0x49}, 30)) << "the window is " << Describe(window);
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
