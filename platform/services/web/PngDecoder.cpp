/*
 * Decodes a PNG held in memory into RGBA pixels with libspng. The limits go into the context
 * first, then the header is read and judged, and only then is the pixel buffer allocated and
 * filled. Failures return a result with an error and no pixels.
 */
#include "platform/services/web/PngDecoder.h"

#include <spng.h>

#include <memory>

#include "platform/services/web/PictureSize.h"

namespace engine::services {
namespace {

// Limits for the chunks other than the pixel data (text, colour profiles), which libspng keeps
// and inflates in memory: a promotion image needs little of either.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kChunkCacheBytes = std::size_t{4} << 20;

// Lets the unique_ptr free the context on every return path.
struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

ImageDecodeResult Refused(std::string error) {
    ImageDecodeResult result;
    result.error = std::move(error);
    return result;
}

ImageDecodeResult Damaged(int code) {
    return Refused(std::string("damaged PNG: ") + spng_strerror(code));
}

}  // namespace

ImageDecodeResult DecodePng(std::string_view bytes, const ImageLimits& limits) {
    const std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(0));
    if (!context) {
        return Refused("cannot decode the PNG: out of memory");
    }
    spng_ctx* png = context.get();
    // The header is read with libspng's own size limit as well, before anything is allocated.
    int code = spng_set_image_limits(png, limits.maxSide, limits.maxSide);
    if (code == SPNG_OK) {
        code = spng_set_chunk_limits(png, kChunkBytes, kChunkCacheBytes);
    }
    if (code == SPNG_OK) {
        code = spng_set_png_buffer(png, bytes.data(), bytes.size());
    }
    spng_ihdr header{};
    if (code == SPNG_OK) {
        code = spng_get_ihdr(png, &header);
    }
    // libspng applied the side limit itself and gave an error instead of a header, so this message
    // cannot name the picture's size.
    if (code == SPNG_EUSER_WIDTH || code == SPNG_EUSER_HEIGHT) {
        return Refused("the picture is too large: more than " + std::to_string(limits.maxSide) +
                       " pixels a side");
    }
    if (code != SPNG_OK) {
        return Damaged(code);
    }
    // The side limit alone would let a 4096x4096 picture through; this check also applies the
    // limit on total pixels.
    if (std::string refusal = PictureSizeRefusal(header.width, header.height, limits);
        !refusal.empty()) {
        return Refused(std::move(refusal));
    }
    std::size_t size = 0;
    // Four bytes a pixel: a 100x50 picture needs 20000.
    code = spng_decoded_image_size(png, SPNG_FMT_RGBA8, &size);
    if (code != SPNG_OK) {
        return Damaged(code);
    }
    ImageDecodeResult result;
    result.image.width = static_cast<int>(header.width);
    result.image.height = static_cast<int>(header.height);
    result.image.rgba.resize(size);
    // SPNG_DECODE_TRNS carries the PNG's transparency chunk into the alpha bytes; without it those
    // pixels would come out opaque.
    code = spng_decode_image(png, result.image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (code != SPNG_OK) {
        return Damaged(code);
    }
    return result;
}

}  // namespace engine::services
