/*
 * Answers sprite names with GL textures, uploading on the first request and caching the GL name
 * under the sprite's name. A miss takes its pixels from the downloaded pictures or from the
 * resources, depending on the name, and passes them to Upload, which adds the smaller mip levels.
 * ForgetWithdrawn and the destructor work on the same cache and delete what it holds, so they need
 * the GL context as much as Find does.
 */
#include "app/desktop/render/SpriteTextures.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/desktop/render/MipLevels.h"
#include "app/desktop/render/SpritePixels.h"
#include "platform/services/web/DownloadedPictures.h"

namespace desktop {

namespace {

GLuint Upload(int width, int height, const std::vector<std::uint8_t>& rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The rows lie end to end in the vector, without padding. This is context state and stays set
    // after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // Icons are drawn much smaller than their pictures on a phone-sized window.
    const std::vector<MipLevel> levels = SmallerLevels(width, height, rgba);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const MipLevel& level = levels[i];
        // Level 0 is the full picture, so the first smaller one goes to level 1.
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, level.width, level.height,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    }
    // The mipmap filter needs each level up to this maximum to exist, or the texture counts as
    // incomplete. With no smaller levels it is 0 and the base alone will do.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (const auto& [name, texture] : textures_) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
}

ImTextureID SpriteTextures::Find(std::string_view sprite) {
    auto found = textures_.find(sprite);
    if (found == textures_.end()) {
        GLuint texture = 0;
        if (engine::services::DownloadedPictures::IsDownloadedName(sprite)) {
            const engine::services::DecodedImage* picture =
                downloaded_ != nullptr ? downloaded_->Find(sprite) : nullptr;
            // Returns before the cache is written, so a picture that arrives later is found by the
            // next call. A resource sprite without pixels is stored as 0 below and not read again.
            if (picture == nullptr) {
                return nullptr;
            }
            texture = Upload(picture->width, picture->height, picture->rgba);
        } else if (const std::optional<SpritePixels> pixels =
                       ReadSpritePixels(resources_, sprite)) {
            texture = Upload(pixels->width, pixels->height, pixels->rgba);
        }
        found = textures_.emplace(std::string(sprite), texture).first;
    }
    // ImGui's GL backend takes the texture name as its texture id.
    return found->second != 0
               ? reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(found->second))
               : nullptr;
}

void SpriteTextures::ForgetWithdrawn() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (engine::services::DownloadedPictures::IsDownloadedName(it->first) &&
            (downloaded_ == nullptr || downloaded_->Find(it->first) == nullptr)) {
            glDeleteTextures(1, &it->second);
            // The iterator from erase is already the next entry, so only the other branch
            // advances.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
