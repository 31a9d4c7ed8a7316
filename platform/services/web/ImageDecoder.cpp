/*
 * Turns downloaded bytes into RGBA pixels or into the reason they were refused. The file size is
 * checked first, then the leading bytes alone choose the PNG or the JPEG decoder. The chosen
 * decoder checks the header against the same limits.
 */
#include "platform/services/web/ImageDecoder.h"

#include <new>

#include "platform/services/web/PngDecoder.h"
#include "platform/services/web/StbJpeg.h"

namespace engine::services {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kJpegSignature{"\xff\xd8\xff", 3};

ImageDecodeResult Refused(std::string error) {
    ImageDecodeResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

ImageDecodeResult DecodeImage(std::string_view bytes, const ImageLimits& limits) {
    if (bytes.empty()) {
        return Refused("no picture: the file is empty");
    }
    if (bytes.size() > limits.maxFileBytes) {
        return Refused("the picture file is larger than the " +
                       std::to_string(limits.maxFileBytes) + " bytes allowed");
    }
    // The decoders allocate the pixel buffer, so running out of memory in them becomes an error
    // result here instead of an exception for the caller.
    try {
        if (bytes.starts_with(kPngSignature)) {
            return DecodePng(bytes, limits);
        }
        if (bytes.starts_with(kJpegSignature)) {
            return DecodeJpeg(bytes, limits);
        }
    } catch (const std::bad_alloc&) {
        return Refused("cannot decode the picture: out of memory");
    }
    return Refused("not a picture: the file is neither PNG nor JPEG");
}

}  // namespace engine::services
