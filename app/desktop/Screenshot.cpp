/*
 * Reads pixels back from OpenGL into a tightly packed RGB buffer, reverses its rows in place and
 * hands it to stb_image_write, logging either outcome.
 */
#include "app/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>

#include "platform/engine/log/Log.h"

// Swaps the outermost rows and works inward, so no second image is needed: of 5 rows, 0 trades
// with 4 and 1 with 3, and row 2 stays.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom;
         ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

bool SaveFramebufferPng(const std::filesystem::path& file, int width, int height) {
    constexpr int kChannels = 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * kChannels);
    // GL pads rows to 4 bytes by default: a width of 101 takes 303 bytes, and padding to 304 would
    // slant the image and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FlipRows(pixels, width, height, kChannels);
    if (stbi_write_png(file.c_str(), width, height, kChannels, pixels.data(), width * kChannels) ==
        0) {
        engine::Log::Error("Could not write the screenshot " + file.string());
        return false;
    }
    engine::Log::Info("Screenshot " + std::to_string(width) + "x" + std::to_string(height) +
                      " written to " + file.string());
    return true;
}
