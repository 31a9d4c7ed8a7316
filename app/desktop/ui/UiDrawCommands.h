#pragma once

// What the canvases look like this frame, as plain shapes in window pixels: the origin at the
// top left and y growing downwards, as draw lists take them. Each shape names the graphic it
// comes from (valid for this frame only).

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace engine {
class Graphic;
}

// An axis-aligned box from its top left to its bottom right corner.
struct UiBox {
    engine::Vector2 min;
    engine::Vector2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    engine::Vector2 center() const { return (min + max) * 0.5F; }
};

struct FilledBox {
    const engine::Graphic* source = nullptr;
    UiBox box;
    engine::Color color;
    float rounding = 0.0F;
};

// An image's picture (its sprite, by name) stretched over a box and tinted by its colour; where
// the picture cannot be shown, the box is filled with the colour instead.
struct Picture {
    const engine::Graphic* source = nullptr;
    UiBox box;
    engine::Color color;
    std::string sprite;
    float rounding = 0.0F;
};

// A convex polygon: a rotated rectangle or a part of a fill.
struct FilledPolygon {
    const engine::Graphic* source = nullptr;
    std::vector<engine::Vector2> points;
    engine::Color color;
};

// A filled disc, or a ring of the given thickness.
struct Circle {
    const engine::Graphic* source = nullptr;
    engine::Vector2 center;
    float radius = 0.0F;
    engine::Color color;
    float thickness = 0.0F;

    bool filled() const { return thickness <= 0.0F; }
};

// One laid-out line of a text, from its top left corner, shown only inside clip.
struct TextLine {
    const engine::Graphic* source = nullptr;
    engine::Vector2 position;
    float pixelSize = 0.0F;
    bool bold = false;
    engine::Color color;
    std::string text;
    UiBox clip;
};

using UiDrawCommand = std::variant<FilledBox, Picture, FilledPolygon, Circle, TextLine>;

// The shapes from the bottom up, all touching the screen.
struct CanvasFrame {
    UiBox screen;
    std::vector<UiDrawCommand> commands;
};
