/*
 * Paints one frame in a single pass: PaintCanvases has the canvases laid out, then visits the
 * commands in order with Emitter, which holds one overload for each shape. The same UiFonts serves
 * the layout as its text measure and the painter as its source of faces, so lines come out as wide
 * as they were wrapped. Nothing is kept between calls.
 */
#include "app/desktop/ui/CanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <variant>
#include <vector>

#include "app/desktop/ui/CanvasLayout.h"
#include "app/desktop/ui/SpritePictures.h"

namespace {

ImVec2 ToIm(engine::Vector2 point) {
    return {point.x, point.y};
}

ImU32 ToIm(engine::Color color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

// Anti-aliased fills need clockwise points on the window (y down).
std::vector<ImVec2> Clockwise(const std::vector<engine::Vector2>& points) {
    std::vector<ImVec2> out;
    float twiceArea = 0.0F;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2 a = points[i];
        const engine::Vector2 b = points[(i + 1) % points.size()];
        // Sums twice the signed area, which is positive for clockwise points when y grows
        // downwards: (0, 0), (10, 0), (10, 10) gives 100. Counter-clockwise radial pieces and
        // mirrored rectangles come out negative and are reversed.
        twiceArea += a.x * b.y - b.x * a.y;
        out.push_back(ToIm(a));
    }
    if (twiceArea < 0.0F) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

struct Emitter {
    ImDrawList& list;
    const UiFonts& fonts;
    // May be null; each picture is then drawn as its box.
    SpritePictures* pictures;

    void operator()(const FilledBox& box) const {
        list.AddRectFilled(ToIm(box.box.min), ToIm(box.box.max), ToIm(box.color), box.rounding,
                           ImDrawFlags_RoundCornersAll);
    }
    void operator()(const Picture& picture) const {
        ImTextureID texture = pictures != nullptr ? pictures->Find(picture.sprite) : nullptr;
        if (texture == nullptr) {
            (*this)(FilledBox{picture.source, picture.box, picture.color, picture.rounding});
            return;
        }
        // The texture's first row goes to the top of the box. The rounding is used only by the
        // fallback above.
        list.AddImage(texture, ToIm(picture.box.min), ToIm(picture.box.max), {0.0F, 0.0F},
                      {1.0F, 1.0F}, ToIm(picture.color));
    }
    void operator()(const FilledPolygon& polygon) const {
        const std::vector<ImVec2> points = Clockwise(polygon.points);
        list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()),
                                 ToIm(polygon.color));
    }
    void operator()(const Circle& circle) const {
        if (circle.filled()) {
            list.AddCircleFilled(ToIm(circle.center), circle.radius, ToIm(circle.color));
        } else {
            // A segment count of 0 lets ImGui choose one from the radius.
            list.AddCircle(ToIm(circle.center), circle.radius, ToIm(circle.color), 0,
                           circle.thickness);
        }
    }
    void operator()(const TextLine& line) const {
        const ImVec4 clip{line.clip.min.x, line.clip.min.y, line.clip.max.x, line.clip.max.y};
        // The wrap width of 0 turns ImGui's own wrapping off, as the line is already broken. The
        // clip rectangle cuts glyphs that stick out of the text's box.
        list.AddText(fonts.Face(line.pixelSize, line.bold), line.pixelSize, ToIm(line.position),
                     ToIm(line.color), line.text.data(), line.text.data() + line.text.size(), 0.0F,
                     &clip);
    }
};

}  // namespace

void PaintCanvases(engine::Engine& engine, ImDrawList& drawList, const UiFonts& fonts,
                   SpritePictures* pictures) {
    const CanvasFrame frame = LayOutCanvases(engine, fonts);
    // Passing true intersects with the clip already on the list, so a narrower one set by the
    // caller still holds. The pop below must match this push.
    drawList.PushClipRect(ToIm(frame.screen.min), ToIm(frame.screen.max), true);
    const Emitter emit{drawList, fonts, pictures};
    for (const UiDrawCommand& command : frame.commands) {
        std::visit(emit, command);
    }
    drawList.PopClipRect();
}
