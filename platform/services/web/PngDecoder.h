#pragma once

// PNG through libspng, which checks every chunk's checksum and decodes only the rows the header
// declares, so a small file cannot inflate into a huge buffer.

#include <string_view>

#include "platform/services/web/ImageDecoder.h"

namespace engine::services {

// bytes start with the PNG signature.
ImageDecodeResult DecodePng(std::string_view bytes, const ImageLimits& limits);

}  // namespace engine::services
