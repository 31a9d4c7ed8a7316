// stb_image's JPEG decoder, defined here for this library alone: STB_IMAGE_STATIC keeps its
// functions private to this file, so it cannot clash with the desktop app's own definition of
// stb_image, and the other formats stb knows are left out so a file is never decoded as
// something its signature did not say.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>
#include <memory>

#include "platform/services/web/PictureSize.h"
#include "platform/services/web/StbJpeg.h"

namespace engine::services {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

ImageDecodeResult Refused(std::string error) {
    ImageDecodeResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

ImageDecodeResult DecodeJpeg(std::string_view bytes, const ImageLimits& limits) {
    if (bytes.size() > INT_MAX) {
        return Refused("the JPEG file is too large to read");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const auto length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the frame header only; nothing is decoded yet.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        return Refused(std::string("damaged JPEG: ") + stbi_failure_reason());
    }
    if (std::string refusal = PictureSizeRefusal(static_cast<std::uint64_t>(width),
                                                 static_cast<std::uint64_t>(height), limits);
        !refusal.empty()) {
        return Refused(std::move(refusal));
    }
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels) {
        return Refused(std::string("damaged JPEG: ") + stbi_failure_reason());
    }
    ImageDecodeResult result;
    result.image.width = width;
    result.image.height = height;
    const std::size_t count =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
    result.image.rgba.assign(pixels.get(), pixels.get() + count);
    return result;
}

}  // namespace engine::services
