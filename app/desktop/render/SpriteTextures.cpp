#include "app/desktop/render/SpriteTextures.h"

#include <cstdint>

#include "app/desktop/render/SpritePixels.h"

namespace desktop {

namespace {

GLuint Upload(const SpritePixels& pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.rgba.data());
    // Icons are drawn much smaller than their pictures on a phone-sized window.
    glGenerateMipmap(GL_TEXTURE_2D);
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
        const std::optional<SpritePixels> pixels = ReadSpritePixels(resources_, sprite);
        found = textures_.emplace(std::string(sprite), pixels ? Upload(*pixels) : 0).first;
    }
    // ImGui's GL backend takes the texture name as its texture id.
    return found->second != 0
               ? reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(found->second))
               : nullptr;
}

}  // namespace desktop
