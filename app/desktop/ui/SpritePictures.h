#pragma once

// Where the canvas painter finds the pictures of images' sprites: the window's renderer uploads
// them as textures. The painter only asks for them by name.

#include <imgui.h>

#include <string_view>

class SpritePictures {
public:
    SpritePictures() = default;
    SpritePictures(const SpritePictures&) = delete;
    SpritePictures& operator=(const SpritePictures&) = delete;
    virtual ~SpritePictures() = default;

    // The picture of `sprite`, or null when it has none (the image is then drawn as its colour).
    virtual ImTextureID Find(std::string_view sprite) = 0;
};
