#pragma once

// Draws the engine's canvases into an ImGui draw list (the foreground list of the frame, say),
// clipped to the screen. The window's drawable pixels must match the engine's Screen size.

#include "app/desktop/ui/UiFonts.h"

struct ImDrawList;

namespace engine {
class Engine;
}

void PaintCanvases(engine::Engine& engine, ImDrawList& drawList, const UiFonts& fonts);
