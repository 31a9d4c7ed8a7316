#pragma once

// Pictures made by the tests: real PNG and JPEG files from pixels, and copies whose header
// declares another size (with the checksum fixed, so only the size is wrong).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::services::test {

// channels is 1 (grey), 3 (RGB) or 4 (RGBA); pixels holds width * height * channels bytes.
std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);
std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb);

// Pixels that do not compress, so the file is as large as a real photo's.
std::vector<std::uint8_t> NoisePixels(int width, int height, int channels);

std::string WithPngSize(std::string png, std::uint32_t width, std::uint32_t height);
std::string WithJpegSize(std::string jpeg, std::uint16_t width, std::uint16_t height);

}  // namespace engine::services::test
