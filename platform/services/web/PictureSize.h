#pragma once

// The size check every decoder makes on the header's numbers before decoding.

#include <cstdint>
#include <string>

#include "platform/services/web/ImageDecoder.h"

namespace engine::services {

// Empty when a picture of this size may be decoded; otherwise the reason.
std::string PictureSizeRefusal(std::uint64_t width, std::uint64_t height,
                               const ImageLimits& limits);

}  // namespace engine::services
