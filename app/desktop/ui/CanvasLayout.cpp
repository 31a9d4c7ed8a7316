/*
 * Walks the event system's graphics in draw order and turns each into draw commands collected in
 * one CanvasFrame. Layout sends images and texts down separate paths: an image becomes a disc,
 * box, picture or polygon, a text becomes wrapped and aligned lines. Both paths convert corners to
 * window pixels first and end in Emit, which decides whether a shape is kept. The order of the
 * commands is the order of painting, so whatever is added later covers what came before.
 */
#include "app/desktop/ui/CanvasLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/ui/ImageFill.h"
#include "app/desktop/ui/TextWrap.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/view/ViewSystem.h"

using engine::Color;
using engine::Vector2;

namespace {

// Of a button's shorter side.
constexpr float kButtonRounding = 0.18F;
// An image that names this sprite is a plain panel with round corners (a text's backing, a
// popup's window): a share of its shorter side, up to a few pixels on a large panel.
constexpr std::string_view kRoundedSprite = "Rounded";
// The share applies until the shorter side reaches 80 pixels; from there the pixel limit holds.
constexpr float kPanelRounding = 0.3F;
constexpr float kPanelRoundingPixels = 24.0F;
// Of the joystick area's radius.
constexpr float kRimThickness = 0.04F;
// In window pixels: how far two corners may differ and still count as level or upright.
constexpr float kAligned = 0.01F;

// Bottom left, top left, top right, bottom right, in window pixels.
using Corners = std::array<Vector2, 4>;

// Needs at least one point, since the box starts from the first.
UiBox BoundsOf(const std::vector<Vector2>& points) {
    UiBox box{points.front(), points.front()};
    for (const Vector2& point : points) {
        box.min = Vector2::Min(box.min, point);
        box.max = Vector2::Max(box.max, point);
    }
    return box;
}

// Boxes that merely share an edge do not overlap.
bool Overlap(const UiBox& a, const UiBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// For boxes that lie apart, min ends up beyond max on some axis. AddText relies on Overlap
// rejecting such a result against the screen.
UiBox Intersection(const UiBox& a, const UiBox& b) {
    return {Vector2::Max(a.min, b.min), Vector2::Min(a.max, b.max)};
}

// Two edges that meet are enough, as the corners form a parallelogram. A quarter turn fails this
// test and is drawn as a polygon.
bool AxisAligned(const Corners& corners) {
    return std::abs(corners[0].x - corners[1].x) < kAligned &&
           std::abs(corners[0].y - corners[3].y) < kAligned;
}

// Steps along the bottom and left edges, so it also follows a rotated rectangle: fraction (0.5, 1)
// is the middle of the top edge, wherever that edge points.
Vector2 AtFraction(const Corners& corners, Vector2 fraction) {
    return corners[0] + (corners[3] - corners[0]) * fraction.x +
           (corners[1] - corners[0]) * fraction.y;
}

// The graphic's colour, faded by its canvas groups and tinted by the control on its object.
Color ShownColor(const engine::Graphic& graphic) {
    Color color = graphic.color;
    // Replaces the colour's own alpha instead of multiplying it; the tint is applied on top.
    color.a = graphic.EffectiveAlpha();
    if (const auto* control = graphic.GetComponent<engine::Selectable>()) {
        color = color * control->CurrentTint();
    }
    return color;
}

enum class Knob { None, Base, Handle };

// The joystick's own image is the base, and an image is a handle only if the joystick or slider
// found above it names its rectangle. Other images below those controls stay None and are drawn as
// ordinary ones.
Knob KnobKind(const engine::Image& image) {
    if (image.GetComponent<engine::Joystick>() != nullptr) {
        return Knob::Base;
    }
    const engine::RectTransform* rect = image.rectTransform();
    const auto* stick = image.gameObject().GetComponentInParent<engine::Joystick>();
    const auto* slider = image.gameObject().GetComponentInParent<engine::Slider>();
    if ((stick != nullptr && stick->handle.get() == rect) ||
        (slider != nullptr && slider->handleRect.get() == rect)) {
        return Knob::Handle;
    }
    return Knob::None;
}

class Layout {
public:
    Layout(const TextMeasure& measure, const engine::Screen& screen)
        : measure_(measure), height_(static_cast<float>(screen.height())) {
        frame_.screen = {Vector2::zero(), {static_cast<float>(screen.width()), height_}};
    }

    void Add(engine::Graphic& graphic) {
        // A graphic that is neither an image nor a text adds nothing.
        if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
            AddImage(*image);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
            AddText(*text);
        }
    }

    // Moves the frame out, so it is the last call on a Layout.
    CanvasFrame Finish() { return std::move(frame_); }

private:
    // The one place where the engine's screen (origin bottom left, y up) meets the window's.
    Vector2 ToWindow(engine::Vector3 screenPoint) const {
        // On a screen 1080 high, y 100 from the bottom becomes 980 from the top.
        return {screenPoint.x, height_ - screenPoint.y};
    }

    // Keeps the engine's corner order, so index 0 is still the bottom left although its y is now
    // the larger one.
    Corners CornersOf(engine::RectTransform& rect) const {
        const std::array<engine::Vector3, 4> world = rect.GetWorldCorners();
        return {ToWindow(world[0]), ToWindow(world[1]), ToWindow(world[2]), ToWindow(world[3])};
    }

    template <class Command>
    void Emit(Command command, const UiBox& bounds) {
        // The test uses the bounds alone, so a rotated shape whose box touches the screen is kept
        // even if the shape itself misses it.
        if (command.color.a > 0.0F && Overlap(bounds, frame_.screen)) {
            frame_.commands.emplace_back(std::move(command));
        }
    }

    void AddImage(const engine::Image& image) {
        const Corners corners = CornersOf(*image.rectTransform());
        const Color color = ShownColor(image);
        const Knob knob = KnobKind(image);
        if (knob != Knob::None) {
            AddKnob(image, corners, color, knob);
            return;
        }
        // A radial fill needs a polygon even when upright, while horizontal and vertical fills of
        // an upright image remain boxes.
        const bool rectangular =
            AxisAligned(corners) && !(image.type == engine::Image::Type::Filled &&
                                      image.fillMethod == engine::Image::FillMethod::Radial360);
        const bool control = image.GetComponent<engine::Selectable>() != nullptr;
        const bool panel = image.sprite == kRoundedSprite;
        // An empty fill yields no pieces and so no command; a radial fill past a half turn yields
        // two.
        for (const FillPiece& piece : ShownPieces(image)) {
            std::vector<Vector2> points;
            for (const Vector2& fraction : piece) {
                points.push_back(AtFraction(corners, fraction));
            }
            const UiBox bounds = BoundsOf(points);
            if (rectangular) {
                // Measured on the shown piece, not the whole image: a 200 by 20 bar filled to 0.05
                // shows 10 by 20, so the shorter side is 10.
                const float shorter = std::min(bounds.width(), bounds.height());
                // A panel 60 pixels on its shorter side gets 18, one of 200 would get 60 and is
                // held to 24. A button of 50 gets 9.
                const float rounding =
                    panel     ? std::min(kPanelRoundingPixels, kPanelRounding * shorter)
                    : control ? kButtonRounding * shorter
                              : 0.0F;
                // Only an unfilled image goes out as a picture; a filled one shows its colour, as
                // a stretched picture would not match the part shown. The rounding goes along for
                // the painter's fallback box.
                if (!image.sprite.empty() && !panel && image.type != engine::Image::Type::Filled) {
                    Emit(Picture{&image, bounds, color, image.sprite, rounding}, bounds);
                } else {
                    Emit(FilledBox{&image, bounds, color, rounding}, bounds);
                }
            } else {
                // The bounds were taken above, before the points are moved away.
                Emit(FilledPolygon{&image, std::move(points), color}, bounds);
            }
        }
    }

    // The disc is centred in the corners' bounding box and spans its shorter side: an area of 200
    // by 120 gives radius 60. The image's sprite and fill play no part.
    void AddKnob(const engine::Image& image, const Corners& corners, Color color, Knob knob) {
        const UiBox area = BoundsOf({corners.begin(), corners.end()});
        const float radius = 0.5F * std::min(area.width(), area.height());
        const Vector2 reach{radius, radius};
        const UiBox bounds{area.center() - reach, area.center() + reach};
        Emit(Circle{&image, area.center(), radius, color, 0.0F}, bounds);
        if (knob == Knob::Base) {
            Color rim = color;
            // Twice as opaque as the disc, so the edge stands out on a faint area: alpha 0.3 gives
            // 0.6, and 0.8 stops at 1.
            rim.a = std::min(1.0F, color.a * 2.0F);
            Emit(Circle{&image, area.center(), radius, rim, kRimThickness * radius}, bounds);
        }
    }

    void AddText(const engine::Text& text) {
        const Corners corners = CornersOf(*text.rectTransform());
        const UiBox box = BoundsOf({corners.begin(), corners.end()});
        const UiBox clip = Intersection(box, frame_.screen);
        // Font size 24 under a scale of 0.5 gives 12 pixels. The absolute value keeps a mirrored
        // text's size positive.
        const float pixelSize =
            static_cast<float>(text.fontSize) * std::abs(text.transform().lossyScale().y);
        // Written as a negated comparison so that a size that is not a number is rejected too.
        if (text.text.empty() || !(pixelSize >= 1.0F) || !Overlap(clip, frame_.screen)) {
            return;
        }
        // Text on or under a control is bold. Measuring and drawing must use the same weight, or
        // wrapping and alignment would not fit the glyphs.
        const bool bold = text.gameObject().GetComponentInParent<engine::Selectable>() != nullptr;
        const auto width = [&](std::string_view part) {
            return measure_.Width(part, pixelSize, bold);
        };
        const std::vector<std::string> lines = WrapText(text.text, box.width(), width);
        const float lineHeight = measure_.LineHeight(pixelSize, bold);
        const float block = lineHeight * static_cast<float>(lines.size());
        // The alignment counts through a grid of three by three, row by row from the top left: 5
        // gives row 1 and column 2, the middle right.
        const int anchor = static_cast<int>(text.alignment);
        const int row = anchor / 3;
        const int column = anchor % 3;
        // Three lines of 20 pixels in a box from 0 to 100 make a block of 60, which starts at 20
        // when centred. A block taller than the box sticks out and is cut by the clip.
        float top = row == 0   ? box.min.y
                    : row == 1 ? box.center().y - block * 0.5F
                               : box.max.y - block;
        for (const std::string& line : lines) {
            const float lineTop = top;
            // Advanced before the skip below, so blank and hidden lines still take up their
            // height.
            top += lineHeight;
            if (line.empty() || lineTop >= clip.max.y || lineTop + lineHeight <= clip.min.y) {
                continue;
            }
            const float lineWidth = width(line);
            const float left = column == 0   ? box.min.x
                               : column == 1 ? box.center().x - lineWidth * 0.5F
                                             : box.max.x - lineWidth;
            // The bounds passed are the clip, already known to touch the screen, so at this point
            // only a zero alpha can drop the line.
            Emit(TextLine{&text, {left, lineTop}, pixelSize, bold, ShownColor(text), line, clip},
                 clip);
        }
    }

    const TextMeasure& measure_;
    float height_;
    CanvasFrame frame_;
};

}  // namespace

CanvasFrame LayOutCanvases(engine::Engine& engine, const TextMeasure& measure) {
    auto& events = engine.System<engine::EventSystem>();
    // Must run before the graphics are added, because Layout reads the corners from the
    // RectTransforms as they stand.
    events.LayOut();
    Layout layout(measure, engine.System<engine::ViewSystem>().screen());
    for (engine::Graphic* graphic : events.GraphicsInDrawOrder()) {
        layout.Add(*graphic);
    }
    return layout.Finish();
}
