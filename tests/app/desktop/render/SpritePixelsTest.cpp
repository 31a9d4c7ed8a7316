// Sprite pictures are files anyone can change: only good ones of a sane size are drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop/render/SpritePixels.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

// A PNG signature and header claiming the given size, with no image data after it.
std::string PngHeader(unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (const unsigned side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xFFU);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string("\0\0\0\0", 4);
    return bytes;
}

TEST(SpritePixels, TheGamesOwnPicturesReadAsRgba) {
    const engine::Resources resources(GAME_ASSETS_FOLDER);
    for (const char* sprite : {"SoundOn", "SoundOff", "VibrationOn", "VibrationOff"}) {
        const auto pixels = desktop::ReadSpritePixels(resources, sprite);
        ASSERT_TRUE(pixels) << sprite;
        EXPECT_EQ(pixels->width, 128);
        EXPECT_EQ(pixels->height, 128);
        EXPECT_EQ(pixels->rgba.size(), 128U * 128U * 4U);
    }
}

TEST(SpritePixels, BadNamesAndBadFilesAreRefusedWithALogLine) {
    testing_support::TempFolder assets;
    assets.Write("sprites/Empty.png", "");
    assets.Write("sprites/Text.png", "not a picture at all");
    assets.Write("sprites/Huge.png", PngHeader(5000, 5000));
    assets.Write("sprites/Broken.png", PngHeader(16, 16));
    const engine::Resources resources(assets.path());
    const struct {
        const char* sprite;
        const char* logged;
    } cases[] = {
        {"../../etc/passwd", "is not allowed"},
        {"Missing", "Missing"},
        {"Empty", "has no picture"},
        {"Text", "is not an image"},
        {"Huge", "at most 1024 a side"},
        {"Broken", "could not be decoded"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(desktop::ReadSpritePixels(resources, c.sprite)) << c.sprite;
        EXPECT_TRUE(log.ContainsPart(c.logged)) << c.sprite;
    }
}

}  // namespace
