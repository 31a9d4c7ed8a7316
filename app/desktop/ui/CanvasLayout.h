#pragma once

// Turns the engine's canvases into the shapes to draw this frame: every visible image and
// text of the active canvases, bottom up as the event system orders them, placed where the
// engine's RectTransforms put them (anchors, pivots and the canvas scale are the engine's;
// nothing here lays anything out again). Colours carry the canvas groups' alpha and the
// buttons' tints; the joystick's area and knob and a slider's handle are discs. Shapes that
// miss the screen are left out.

#include "app/desktop/ui/TextMeasure.h"
#include "app/desktop/ui/UiDrawCommands.h"

namespace engine {
class Engine;
}

CanvasFrame LayOutCanvases(engine::Engine& engine, const TextMeasure& measure);
