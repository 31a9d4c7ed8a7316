#include "app/desktop/render/SpritePixels.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"

namespace desktop {

namespace {

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::optional<SpritePixels> ReadSpritePixels(const engine::Resources& resources,
                                             std::string_view sprite) {
    const std::string relative = "sprites/" + std::string(sprite) + ".png";
    const std::optional<std::filesystem::path> file = resources.AssetFile(relative);
    if (!file) {
        return std::nullopt;
    }
    const std::optional<std::vector<unsigned char>> bytes = ReadBytes(*file);
    if (!bytes || bytes->empty()) {
        engine::Log::Warning("Sprite " + std::string(sprite) + " has no picture at " +
                             file->string());
        return std::nullopt;
    }
    const auto size = static_cast<int>(bytes->size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes->data(), size, &width, &height, &channels) == 0) {
        engine::Log::Error("Sprite picture " + file->string() +
                           " is not an image stb reads: " + stbi_failure_reason());
        return std::nullopt;
    }
    if (width < 1 || height < 1 || width > kMaxSpriteSide || height > kMaxSpriteSide) {
        engine::Log::Error("Sprite picture " + file->string() + " is " + std::to_string(width) +
                           "x" + std::to_string(height) + "; at most " +
                           std::to_string(kMaxSpriteSide) + " a side is drawn");
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes->data(), size, &width, &height, &channels, 4), stbi_image_free);
    if (!decoded) {
        engine::Log::Error("Sprite picture " + file->string() +
                           " could not be decoded: " + stbi_failure_reason());
        return std::nullopt;
    }
    SpritePixels pixels{width, height, {}};
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
    pixels.rgba.assign(decoded.get(), decoded.get() + count);
    return pixels;
}

}  // namespace desktop
