#pragma once

// A level's look judged on the real game: the game runs in a window for a number of frames and
// its last frame is read back as a player would see it, with the measures a look is judged by:
// colours, the share of a box an icon covers, and the contrast of a text with what is behind it
// (as WCAG 2 measures it). Needs a display (CI runs under xvfb-run) or, failing that, SDL's
// offscreen driver; without a GL context the shot is empty and the test skips.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/desktop/GameScreenshot.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

using game_screenshot::Describe;
using game_screenshot::Rgb;

// Relative luminance, 0 for black to 1 for white.
inline double Luminance(Rgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

inline double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What text needs against its backing to be read at a glance.
inline constexpr double kReadable = 4.5;
// What a button or an icon needs against what is around it.
inline constexpr double kDistinct = 3.0;

// A part of the picture, in fractions of its width and height from the top left.
struct Area {
    float left;
    float top;
    float right;
    float bottom;
};

class Shot {
public:
    explicit Shot(const std::filesystem::path& file) {
        int channels = 0;
        pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
    }

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    Rgb At(float x, float y) const { return Pixel(Column(x), Row(y)); }

    // Every pixel of the area.
    std::vector<Rgb> In(Area area) const {
        std::vector<Rgb> out;
        for (int row = Row(area.top); row <= Row(area.bottom); ++row) {
            for (int column = Column(area.left); column <= Column(area.right); ++column) {
                out.push_back(Pixel(column, row));
            }
        }
        return out;
    }

    // The share of the area's pixels that pass the test.
    double Share(Area area, const std::function<bool(Rgb)>& test) const {
        const std::vector<Rgb> pixels = In(area);
        const auto passing = std::count_if(pixels.begin(), pixels.end(), test);
        return pixels.empty() ? 0.0
                              : static_cast<double>(passing) / static_cast<double>(pixels.size());
    }

    // A text's contrast with its backing, inside an area that is mostly backing: the backing
    // is the area's median luminance, the text the strokes' extreme (the 1st or the 99th
    // percentile, whichever lies farther from the median, so light and dark text both count).
    double TextContrast(Area area) const {
        std::vector<Rgb> pixels = In(area);
        std::sort(pixels.begin(), pixels.end(),
                  [](Rgb a, Rgb b) { return Luminance(a) < Luminance(b); });
        if (pixels.empty()) {
            return 0.0;
        }
        const Rgb backing = pixels[pixels.size() / 2];
        const Rgb darkest = pixels[pixels.size() / 100];
        const Rgb lightest = pixels[pixels.size() - 1 - pixels.size() / 100];
        return std::max(Contrast(backing, darkest), Contrast(backing, lightest));
    }

private:
    int Column(float x) const {
        return std::clamp(static_cast<int>(x * static_cast<float>(width_)), 0, width_ - 1);
    }
    int Row(float y) const {
        return std::clamp(static_cast<int>(y * static_cast<float>(height_)), 0, height_ - 1);
    }
    Rgb Pixel(int column, int row) const {
        const unsigned char* pixel =
            pixels_.get() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(column)) *
                                3;
        return {pixel[0], pixel[1], pixel[2]};
    }

    struct Free {
        void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Runs the game with the arguments plus a fixed seed, a fresh data folder and the screenshot.
class GameScreenshot : public ::testing::Test {
protected:
    std::unique_ptr<Shot> Take(const std::string& arguments) {
        const std::filesystem::path file = folder_.path() / "shot.png";
        run_ = game_screenshot::RunGame(arguments + " --seed 3 --data-dir " +
                                        (folder_.path() / "data").string() + " --screenshot " +
                                        file.string());
        noWindow_ =
            run_.exitCode == 1 && run_.output.find("no window can be opened") != std::string::npos;
        if (noWindow_) {
            return nullptr;
        }
        EXPECT_EQ(run_.exitCode, 0) << run_.output;
        auto shot = std::make_unique<Shot>(file);
        EXPECT_TRUE(shot->loaded()) << run_.output;
        return shot->loaded() ? std::move(shot) : nullptr;
    }

    TempFolder folder_;
    ProcessResult run_;
    bool noWindow_ = false;
};

}  // namespace testing_support
