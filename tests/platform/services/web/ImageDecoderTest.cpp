/*
 * Gives the decoder whole files in memory and checks the pixels, or the error that comes in their
 * place. Good pictures must come out as four bytes a pixel whatever the file's channels were,
 * while refused ones must leave an error and no pixels. The pictures come from the encoders in
 * TestPictures, and bad ones are made by patching, cutting or damaging those. An empty ImageLimits
 * in a call stands for the default limits.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>

#include "platform/services/web/ImageDecoder.h"
#include "tests/platform/services/web/TestPictures.h"

namespace engine::services::test {
namespace {

TEST(ImageDecoder, PngPixelsComeOutAsRgbaRowsFromTheTop) {
    const std::vector<std::uint8_t> rgba{
        255, 0, 0, 255, 0,   255, 0,   128, 0, 0, 255, 0,  // top row
        9,   8, 7, 6,   255, 255, 255, 255, 1, 2, 3,   4,  // bottom row
    };
    // Alpha values of 128, 6 and 4 are among the pixels, so a decoder that multiplied colours by
    // alpha or forced it to 255 would fail the comparison.
    const ImageDecodeResult colour = DecodeImage(EncodePng(3, 2, 4, rgba), {});
    ASSERT_EQ(colour.error, "");
    EXPECT_EQ(colour.image.width, 3);
    EXPECT_EQ(colour.image.height, 2);
    EXPECT_EQ(colour.image.rgba, rgba);

    // One grey byte spreads to three equal colours with full alpha: 10 becomes 10, 10, 10, 255.
    const ImageDecodeResult grey = DecodeImage(EncodePng(2, 1, 1, {10, 200}), {});
    ASSERT_EQ(grey.error, "");
    EXPECT_EQ(grey.image.rgba, (std::vector<std::uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

TEST(ImageDecoder, JpegDecodesToNearlyItsColours) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i) {
        rgb.insert(rgb.end(), {200, 40, 60});
    }
    const ImageDecodeResult result = DecodeImage(EncodeJpeg(16, 8, rgb), {});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.image.width, 16);
    EXPECT_EQ(result.image.height, 8);
    ASSERT_EQ(result.image.rgba.size(), 16u * 8u * 4u);
    // JPEG loses precision, so each byte may be off by 6; i % 4 picks the channel, and the fourth
    // is the alpha that the decoder has to add.
    const std::uint8_t expected[] = {200, 40, 60, 255};
    for (std::size_t i = 0; i < result.image.rgba.size(); ++i) {
        EXPECT_NEAR(result.image.rgba[i], expected[i % 4], 6) << "byte " << i;
    }
}

// The files are tiny and their pixel data is for a 2x2 picture, so an attempt to decode would
// fail as damaged data, not as too large: only the header's size can give this error.
TEST(ImageDecoder, PicturesDeclaringTooLargeASizeAreRefusedBeforeDecoding) {
    const std::string png = EncodePng(2, 2, 4, NoisePixels(2, 2, 4));
    const std::string jpeg = EncodeJpeg(2, 2, NoisePixels(2, 2, 3));
    // With a side of at most 1, the unpatched 2x2 files are too large themselves, which shows that
    // the caller's limits are used and not just the defaults.
    ImageLimits tiny;
    tiny.maxSide = 1;
    // Some cases break one rule alone: 4097x1 has few pixels but too long a side, while 4096x1025
    // keeps its sides at 4096 or less and fails on its 4198400 pixels. The square of 2^31-1 does
    // not fit in 32 bits, so a pixel count kept in an int would overflow.
    const std::tuple<std::string, std::string, ImageLimits> cases[] = {
        {"PNG of 100000x100000", WithPngSize(png, 100000, 100000), {}},
        {"PNG of 2^31-1 a side", WithPngSize(png, 0x7fffffff, 0x7fffffff), {}},
        {"PNG wider than a side may be", WithPngSize(png, 4097, 1), {}},
        {"PNG with more pixels than allowed", WithPngSize(png, 4096, 2048), {}},
        {"JPEG of 60000x60000", WithJpegSize(jpeg, 60000, 60000), {}},
        {"JPEG with more pixels than allowed", WithJpegSize(jpeg, 4096, 1025), {}},
        {"PNG over the caller's limit", png, tiny},
        {"JPEG over the caller's limit", jpeg, tiny},
    };
    for (const auto& [name, bytes, limits] : cases) {
        const ImageDecodeResult result = DecodeImage(bytes, limits);
        EXPECT_NE(result.error.find("too large"), std::string::npos)
            << name << ": " << result.error;
        EXPECT_TRUE(result.image.rgba.empty()) << name;
    }
}

TEST(ImageDecoder, BytesThatAreNotAWholePictureAreRefused) {
    const std::string png = EncodePng(8, 8, 4, NoisePixels(8, 8, 4));
    std::string damaged = png;
    // XOR with a value other than zero is sure to change the byte, and the middle of the file lies
    // in the pixel data.
    damaged[png.size() / 2] = static_cast<char>(damaged[png.size() / 2] ^ 0x5a);
    const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
    ImageLimits smallFiles;
    // One byte less than the file's size, so a picture that is otherwise whole is refused for its
    // length.
    smallFiles.maxFileBytes = png.size() - 1;
    // Cutting 17 bytes removes the end marker (12), the checksum (4) and one byte of the pixel
    // data itself.
    const std::tuple<std::string, std::string, ImageLimits> cases[] = {
        {"nothing", "", {}},
        {"a text", R"({"gameList":[]})", {}},
        {"a web page", "<html><body>Not found</body></html>", {}},
        {"a GIF", gif, {}},
        {"a bitmap", "BM" + std::string(60, '\0'), {}},
        {"the PNG signature alone", png.substr(0, 8), {}},
        {"a PNG cut in half", png.substr(0, png.size() / 2), {}},
        // The last 12 bytes are the end marker; 4 before them, the pixel data's checksum.
        {"a PNG cut just before its pixel data ends", png.substr(0, png.size() - 17), {}},
        {"a PNG with a damaged byte", damaged, {}},
        {"the JPEG signature alone", "\xff\xd8\xff", {}},
        {"a file over the caller's limit", png, smallFiles},
    };
    for (const auto& [name, bytes, limits] : cases) {
        const ImageDecodeResult result = DecodeImage(bytes, limits);
        // Only the presence of an error is checked, since the reason differs from case to case.
        EXPECT_NE(result.error, "") << name;
        EXPECT_TRUE(result.image.rgba.empty()) << name;
    }
}

}  // namespace
}  // namespace engine::services::test
