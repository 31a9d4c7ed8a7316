#pragma once

// Decoding downloaded pictures (PNG and JPEG) into RGBA pixels. The bytes come from the network,
// so the signature and the size the header declares are checked before any pixel is decoded,
// and the PNG decoder never inflates more than the header declares. Safe on any thread; a
// picture can take milliseconds, so the game decodes through ImageDecodeWorker.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct ImageLimits {
    std::uint32_t maxSide = 4096;
    std::uint64_t maxPixels = std::uint64_t{4} << 20;
    std::size_t maxFileBytes = std::size_t{8} << 20;
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    // Rows from the top, four bytes (red, green, blue, alpha) per pixel.
    std::vector<std::uint8_t> rgba;
};

struct ImageDecodeResult {
    DecodedImage image;
    // Empty on success; otherwise why the bytes were refused.
    std::string error;
};

ImageDecodeResult DecodeImage(std::string_view bytes, const ImageLimits& limits);

}  // namespace engine::services
