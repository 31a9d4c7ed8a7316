/*
 * Judges a header's width and height against the limits and words the refusal.
 */
#include "platform/services/web/PictureSize.h"

namespace engine::services {

std::string PictureSizeRefusal(std::uint64_t width, std::uint64_t height,
                               const ImageLimits& limits) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) {
        return "the picture is empty (" + size + ")";
    }
    // The sides are tested first, so both fit in 32 bits and the product cannot overflow 64. By
    // default 4096x1024 passes, 4096x1025 does not.
    if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels) {
        return "the picture is too large (" + size + "); at most " +
               std::to_string(limits.maxSide) + " pixels a side and " +
               std::to_string(limits.maxPixels) + " pixels are decoded";
    }
    return {};
}

}  // namespace engine::services
