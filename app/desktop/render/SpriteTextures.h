#pragma once

// The sprites' pictures as GL textures, uploaded the first time the canvas painter asks for
// each and kept until the renderer goes; a sprite without a usable picture is remembered as
// such, so its file is read once. Lives while the GL context does.

#include <epoxy/gl.h>

#include <map>
#include <string>

#include "app/desktop/ui/SpritePictures.h"

namespace engine {
class Resources;
}

namespace desktop {

class SpriteTextures final : public SpritePictures {
public:
    explicit SpriteTextures(const engine::Resources& resources) : resources_(resources) {}
    ~SpriteTextures() override;

    ImTextureID Find(std::string_view sprite) override;

private:
    const engine::Resources& resources_;
    // 0 for a sprite without a picture.
    std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace desktop
