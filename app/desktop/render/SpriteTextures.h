#pragma once

// The sprites' pictures as GL textures, uploaded the first time the canvas painter asks for
// each and kept until the renderer goes; a sprite without a usable picture is remembered as
// such, so its file is read once. Downloaded pictures (their names carry the downloaded prefix)
// come from the run's published pictures instead, and their textures go once a picture is
// withdrawn. Lives while the GL context does.

#include <epoxy/gl.h>

#include <map>
#include <string>

#include "app/desktop/ui/SpritePictures.h"

namespace engine {
class Resources;
namespace services {
class DownloadedPictures;
}
}  // namespace engine

namespace desktop {

class SpriteTextures final : public SpritePictures {
public:
    // `downloaded` may be null: a run without downloads.
    SpriteTextures(const engine::Resources& resources,
                   const engine::services::DownloadedPictures* downloaded)
        : resources_(resources), downloaded_(downloaded) {}
    ~SpriteTextures() override;

    ImTextureID Find(std::string_view sprite) override;
    // Once a frame: lets the textures of withdrawn pictures go.
    void ForgetWithdrawn();

private:
    const engine::Resources& resources_;
    const engine::services::DownloadedPictures* downloaded_;
    // 0 for a sprite without a picture.
    std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace desktop
