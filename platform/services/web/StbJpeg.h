#pragma once

// JPEG through stb_image, compiled into this library alone (StbJpegImplementation.cpp) with
// every other format left out.

#include <string_view>

#include "platform/services/web/ImageDecoder.h"

namespace engine::services {

// bytes start with the JPEG signature.
ImageDecodeResult DecodeJpeg(std::string_view bytes, const ImageLimits& limits);

}  // namespace engine::services
