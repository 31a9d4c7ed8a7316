#pragma once

// Draws the engine's canvases into an ImGui draw list (the foreground list of the frame, say),
// clipped to the screen. The window's drawable pixels must match the engine's Screen size.

#include "app/desktop/ui/UiFonts.h"

struct ImDrawList;
class SpritePictures;

namespace engine {
class Engine;
}

// Images with a sprite show its picture from `pictures` when there is one; without `pictures`
// every image is drawn as its colour.
void PaintCanvases(engine::Engine& engine, ImDrawList& drawList, const UiFonts& fonts,
                   SpritePictures* pictures = nullptr);
