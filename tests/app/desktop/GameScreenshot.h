#pragma once

// Runs the real game in a window and reads back the frame it saves, as a player would see it.
// Needs a display (CI runs under xvfb-run) or, failing that, SDL's offscreen driver; the tests
// skip when neither can make a GL context.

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

namespace game_screenshot {

struct Rgb {
    int r;
    int g;
    int b;
};

using testing_support::ProcessResult;

inline ProcessResult RunGame(const std::string& arguments, std::string videoDriver = "") {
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

    // Pixels inside the box (fractions, from the top left) that `wanted` accepts.
    template <class Accept>
    int Count(float left, float top, float right, float bottom, Accept&& wanted) const {
        int count = 0;
        for (int row = static_cast<int>(top * static_cast<float>(height_));
             row < static_cast<int>(bottom * static_cast<float>(height_)); ++row) {
            for (int column = static_cast<int>(left * static_cast<float>(width_));
                 column < static_cast<int>(right * static_cast<float>(width_)); ++column) {
                count += wanted(At((static_cast<float>(column) + 0.5F) / static_cast<float>(width_),
                                   (static_cast<float>(row) + 0.5F) / static_cast<float>(height_)))
                             ? 1
                             : 0;
            }
        }
        return count;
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

inline bool Near(Rgb actual, Rgb wanted, int tolerance) {
    return std::abs(actual.r - wanted.r) <= tolerance &&
           std::abs(actual.g - wanted.g) <= tolerance && std::abs(actual.b - wanted.b) <= tolerance;
}

inline std::string Describe(Rgb colour) {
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

}  // namespace game_screenshot
