/*
 * Builds picture files in memory with stb_image_write and patches the size that their headers
 * declare. The encoders collect stb's output in a string through Append and throw when stb reports
 * failure, so a test never goes on with a broken file. The patching functions work on their own
 * copy of a file and leave its pixel data as it was.
 */
#include "tests/platform/services/web/TestPictures.h"

#include <stb/stb_image_write.h>
#include <zlib.h>

#include <stdexcept>

namespace engine::services::test {
namespace {

// stb may deliver a file in many pieces, so each call adds to the string that context points to.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Overwrites count bytes in place, highest first, and never grows the string, so the range must
// already exist. For example, 4097 (0x1001) with count 4 becomes 00 00 10 01.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>((value >> (8 * (count - 1 - i))) & 0xffu);
    }
}

}  // namespace

std::string EncodePng(int width, int height, int channels,
                      const std::vector<std::uint8_t>& pixels) {
    std::string png;
    // The last argument is the length of a row in bytes: rows follow each other without padding.
    if (stbi_write_png_to_func(&Append, &png, width, height, channels, pixels.data(),
                               width * channels) == 0) {
        throw std::runtime_error("stb could not write the test PNG");
    }
    return png;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::string jpeg;
    if (stbi_write_jpg_to_func(&Append, &jpeg, width, height, 3, rgb.data(), 95) == 0) {
        throw std::runtime_error("stb could not write the test JPEG");
    }
    return jpeg;
}

std::vector<std::uint8_t> NoisePixels(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
    // The fixed seed gives the same pixels on every call, so a test can compare a decoded picture
    // with a second call's result.
    std::uint32_t state = 12345u;
    for (std::uint8_t& value : pixels) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        value = static_cast<std::uint8_t>(state >> 24);
    }
    return pixels;
}

// IHDR is the first chunk: length at 8, type at 12, width at 16, height at 20, CRC at 29.
std::string WithPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
    PutBigEndian(png, 16, width, 4);
    PutBigEndian(png, 20, height, 4);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + 12);
    // The checksum covers the 4 bytes of the type and the 13 of the data, not the length before
    // them, so it has to be computed after both sizes are in place.
    const auto crc = static_cast<std::uint32_t>(crc32(0, typeAndData, 17));
    PutBigEndian(png, 29, crc, 4);
    return png;
}

// The baseline frame header (FF C0): length, precision, then height and width.
std::string WithJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height) {
    const std::size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos) {
        throw std::runtime_error("the test JPEG has no baseline frame header");
    }
    // The marker takes 2 bytes, the length 2 and the precision 1, which puts the height at 5 and
    // the width at 7. A JPEG header has no checksum to renew.
    PutBigEndian(jpeg, frame + 5, height, 2);
    PutBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

}  // namespace engine::services::test
