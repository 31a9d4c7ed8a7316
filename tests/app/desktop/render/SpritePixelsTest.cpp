// Sprite pictures are files anyone can change: only good ones of a sane size are drawn.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "app/desktop/render/SpritePixels.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

// A PNG signature and header claiming the given size, with no image data after it.
std::string PngHeader(unsigned width, unsigned height) {
    // The literal ends the hex escape at P, which is no hex digit.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal starts with zero bytes, which would otherwise end
    // the string at once.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (const unsigned side : {width, height}) {
        // PNG stores its numbers with the highest byte first.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xFFU);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    // Zeros stand where the chunk's checksum belongs.
    bytes += std::string("\0\0\0\0", 4);
    return bytes;
}

// Writes one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data, so the two are computed from different strings.
void PutChunk(std::string& png, std::string_view type, const std::string& data) {
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        png += static_cast<char>((size >> shift) & 0xFFU);
    }
    const std::string body = std::string(type) + data;
    png += body;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8) {
        png += static_cast<char>((crc >> shift) & 0xFFU);
    }
}

// A valid 1x1 PNG whose image data inflates to far more than one pixel: a picture bomb.
std::string PngBomb(std::size_t inflatedBytes) {
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", std::string("\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 13));
    const std::string zeros(inflatedBytes, '\0');
    // compressBound gives the worst case to allocate; compress2 then overwrites packedSize with
    // the bytes really used, and the string is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(zeros.size()), 9);
    packed.resize(packedSize);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

TEST(SpritePixels, TheGamesOwnPicturesReadAsRgba) {
    const engine::Resources resources(GAME_ASSETS_FOLDER);
    for (const char* sprite : {"SoundOn", "SoundOff", "VibrationOn", "VibrationOff"}) {
        const auto pixels = desktop::ReadSpritePixels(resources, sprite);
        ASSERT_TRUE(pixels) << sprite;
        EXPECT_EQ(pixels->width, 128);
        EXPECT_EQ(pixels->height, 128);
        // Four bytes a pixel: 65536 in all.
        EXPECT_EQ(pixels->rgba.size(), 128U * 128U * 4U);
    }
}

TEST(SpritePixels, BadNamesAndBadFilesAreRefusedWithALogLine) {
    testing_support::TempFolder assets;
    assets.Write("sprites/Empty.png", "");
    assets.Write("sprites/Text.png", "not a picture at all");
    // The header alone is enough to be refused for its size, with no image data present.
    assets.Write("sprites/Huge.png", PngHeader(5000, 5000));
    // 16x16 passes the size limit, so this one gets as far as the decoder and fails there for want
    // of data.
    assets.Write("sprites/Broken.png", PngHeader(16, 16));
    assets.Write("sprites/Gif.png", "GIF89a\x01\0\x01\0\0\0\0;");
    // Reading /dev/zero never reaches an end, so the link has to be refused before its content is
    // read.
    std::filesystem::create_symlink("/dev/zero", assets.path() / "sprites/Zero.png");
    const engine::Resources resources(assets.path());
    // Each file pairs with a part of its own message, so a refusal for the wrong reason fails the
    // test as well.
    const struct {
        const char* sprite;
        const char* logged;
    } cases[] = {
        {"../../etc/passwd", "is not allowed"},
        {"Missing", "Missing"},
        {"Empty", "has no picture"},
        {"Text", "is not an image"},
        {"Huge", "more than 1024 pixels a side"},
        {"Broken", "could not be decoded"},
        {"Gif", "no PNG signature"},
        {"Zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case: a line logged for one sprite cannot satisfy the next.
        engine::LogCapture log;
        EXPECT_FALSE(desktop::ReadSpritePixels(resources, c.sprite)) << c.sprite;
        EXPECT_TRUE(log.ContainsPart(c.logged)) << c.sprite;
    }
}

TEST(SpritePixels, APictureBombDecodesOnlyTheSizeItsHeaderDeclares) {
    testing_support::TempFolder assets;
    // 64 << 20 is 67108864 bytes of zeros, which pack into a small file. The header still says
    // 1x1, so four bytes are expected back.
    assets.Write("sprites/Bomb.png", PngBomb(std::size_t{64} << 20));
    const engine::Resources resources(assets.path());
    const auto pixels = desktop::ReadSpritePixels(resources, "Bomb");
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 1);
    EXPECT_EQ(pixels->height, 1);
    EXPECT_EQ(pixels->rgba.size(), 4U);
}

}  // namespace
