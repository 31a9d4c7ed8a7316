/*
 * Turns a sprite name into pixels by finding its asset file, reading it up to a size limit,
 * checking the signature and decoding it. Each step runs only if the one before succeeded, and any
 * failure ends in an empty optional.
 */
#include "app/desktop/render/SpritePixels.h"

#include <string>

#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/web/ImageDecoder.h"

namespace desktop {

namespace {

// The first eight bytes of every PNG file, compared before the decoder sees any of the data.
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// libspng decodes no more rows than the header declares, so these also bound the memory a
// small file that inflates into a huge stream can cost.
constexpr engine::services::ImageLimits kSpriteLimits{
    .maxSide = kMaxSpriteSide,
    .maxPixels = std::uint64_t{kMaxSpriteSide} * kMaxSpriteSide,
    .maxFileBytes = std::size_t{4} << 20,
};

}  // namespace

std::optional<SpritePixels> ReadSpritePixels(const engine::Resources& resources,
                                             std::string_view sprite) {
    const std::string relative = "sprites/" + std::string(sprite) + ".png";
    const std::optional<std::filesystem::path> file = resources.AssetFile(relative);
    // The path comes from Resources, so a name it does not resolve stops here before any file is
    // opened.
    if (!file) {
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> bytes =
        engine::services::ReadBoundedFile(*file, kSpriteLimits.maxFileBytes, error);
    // An absent result carries its reason in error, while an empty file sets none and gets its own
    // wording.
    if (!bytes || bytes->empty()) {
        engine::Log::Warning("Sprite " + std::string(sprite) + " has no picture at " +
                             file->string() + (bytes ? ": the file is empty" : ": " + error));
        return std::nullopt;
    }
    if (!bytes->starts_with(kPngSignature)) {
        engine::Log::Error("Sprite picture " + file->string() +
                           " is not an image: no PNG signature");
        return std::nullopt;
    }
    engine::services::ImageDecodeResult decoded =
        engine::services::DecodeImage(*bytes, kSpriteLimits);
    // The decoder reports failure through its error text, so the image is used only when that is
    // empty.
    if (!decoded.error.empty()) {
        engine::Log::Error("Sprite picture " + file->string() +
                           " could not be decoded: " + decoded.error);
        return std::nullopt;
    }
    // The pixels are moved out, not copied: a full 1024x1024 picture takes 4 MiB.
    return SpritePixels{decoded.image.width, decoded.image.height, std::move(decoded.image.rgba)};
}

}  // namespace desktop
