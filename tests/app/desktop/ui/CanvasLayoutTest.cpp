/*
 * Lays out a JSON scene of canvases and checks the list of shapes that comes out, without drawing
 * anything. LayOutCanvases turns the engine's UI objects into boxes, circles, polygons and text
 * lines in window pixels, and ShapesOf picks out those belonging to one component. Scene units are
 * multiplied by the canvas's scale factor, and y is flipped, since the scene counts up from the
 * bottom and the window down from the top. The same scene is laid out in portrait and landscape,
 * then reused for button colours and for bars filled in part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/desktop/ui/CanvasLayout.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/desktop/ui/ImGuiContext.h"
#include "tests/app/desktop/ui/UiScene.h"

using engine::Image;
using engine::Vector2;
using testing_support::ShapesOf;

namespace {

// Uses one anchor for both minimum and maximum, so the rectangle does not stretch with its parent
// and its size is just sizeDelta. Arguments are JSON arrays as text.
std::string Rect(const char* anchor, const char* pivot, const char* position, const char* size) {
    return std::string(R"({"type": "RectTransform", "fields": {"anchorMin": )") + anchor +
           R"(, "anchorMax": )" + anchor + R"(, "pivot": )" + pivot + R"(, "anchoredPosition": )" +
           position + R"(, "sizeDelta": )" + size + "}}";
}

// Position is the offset from the parent's centre, with y pointing up.
std::string Centred(const char* position, const char* size) {
    return Rect("[0.5, 0.5]", "[0.5, 0.5]", position, size);
}

// A phone-shaped canvas scaled like the game's, with one part of each kind. The overlay canvas
// comes first in the file and still draws last.
std::string Scene() {
    // The tests look parts up by path, such as Canvas/Play/Label, and rely on the sizes given
    // here, so a changed number needs changing in the checks too. The id 7 ties the joystick to
    // its knob.
    return std::string(R"([
    {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}},
        {"type": "RectTransform"}], "children": [
        {"name": "Toast", "components": [)") +
           Centred("[0, 0]", "[200, 100]") +
           R"(, {"type": "Image", "fields": {"color": "#FFFFFF"}}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
        "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
        {"type": "RectTransform"}], "children": [
        {"name": "Backdrop", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Image", "fields": {"color": "#102030"}}]},
        {"name": "Play", "components": [)" +
           Rect("[0.5, 0]", "[0.5, 0]", "[0, 40]", "[400, 120]") +
           R"(, {"type": "Image", "fields": {"color": "#40C080"}}, {"type": "Button"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "Text", "fields": {"text": "Play", "fontSize": 60, "alignment": 4}}]}]},
        {"name": "Backing", "components": [)" +
           Centred("[0, 300]", "[300, 100]") +
           R"(, {"type": "Image", "fields": {"color": "#000000C0", "sprite": "Rounded"}}]},
        {"name": "Held", "components": [)" +
           Centred("[-300, 300]", "[300, 120]") +
           R"(, {"type": "Image", "fields": {"color": "#40C080"}}, {"type": "Button"}]},
        {"name": "Locked", "components": [)" +
           Centred("[300, 300]", "[300, 120]") +
           R"(, {"type": "Image", "fields": {"color": "#40C080"}},
            {"type": "Button", "fields": {"interactable": false}}]},
        {"name": "Caption", "components": [)" +
           Centred("[0, 0]", "[300, 400]") +
           R"(, {"type": "Text", "fields": {"fontSize": 40, "alignment": 4, "color": "#FFFFFF",
            "text": "Ring every bell on the street and get away before anyone sees you do it"}}]},
        {"name": "Bar", "components": [)" +
           Centred("[0, -300]", "[600, 100]") +
           R"(, {"type": "Image", "fields": {"type": 1, "fillAmount": 0.5}}]},
        {"name": "Faded", "components": [)" +
           Centred("[0, 500]", "[100, 100]") +
           R"(, {"type": "CanvasGroup", "fields": {"alpha": 0.5}}], "children": [
            {"name": "Icon", "components": [)" +
           Centred("[0, 0]", "[100, 100]") +
           R"(, {"type": "Image", "fields": {"color": "#FF8000"}}]}]},
        {"name": "Gone", "components": [)" +
           Centred("[0, 600]", "[100, 100]") +
           R"(, {"type": "CanvasGroup", "fields": {"alpha": 0}}], "children": [
            {"name": "Icon", "components": [)" +
           Centred("[0, 0]", "[100, 100]") +
           R"(, {"type": "Image"}]}]},
        {"name": "Away", "components": [)" +
           Centred("[5000, 0]", "[100, 100]") + R"(, {"type": "Image"}]},
        {"name": "Stick", "components": [)" +
           Rect("[0, 0]", "[0, 0]", "[60, 60]", "[300, 300]") +
           R"(, {"type": "Image", "fields": {"color": "#FFFFFF40"}},
            {"type": "Joystick", "fields": {"handle": {"ref": 7}}}], "children": [
            {"name": "Knob", "id": 7, "components": [)" +
           Centred("[0, 0]", "[120, 120]") +
           R"(, {"type": "Image", "fields": {"color": "#FFFFFFA0"}}]}]}]}])";
}

// A window size to lay the scene out in.
struct ScreenShape {
    const char* name;
    int width;
    int height;

    friend void PrintTo(const ScreenShape& tested, std::ostream* out) { *out << tested.name; }
};

class CanvasLayoutAt : public ::testing::TestWithParam<ScreenShape> {
protected:
    CanvasLayoutAt() {
        // The resolution is set before the frame runs, so that the scale factor and rectangles
        // read by the tests belong to this screen.
        ui.screen().SetResolution(GetParam().width, GetParam().height);
        ui.Frames(1);
    }

    // Lays out afresh at each call, so a test can compare the state before and after an input.
    CanvasFrame Layout() { return LayOutCanvases(ui.engine(), imgui.fonts()); }
    float width() const { return static_cast<float>(GetParam().width); }
    float height() const { return static_cast<float>(GetParam().height); }
    // Scale of the main canvas; the overlay canvas sets no reference resolution and may differ.
    float scale() { return ui.Get<engine::Canvas>("Canvas").scaleFactor(); }
    // For parts expected to give exactly one box. Anything else throws, which fails the test at
    // once instead of comparing the wrong shape.
    FilledBox BoxOf(const CanvasFrame& frame, const char* path) {
        const auto boxes = ShapesOf<FilledBox>(frame, ui.Get<Image>(path));
        if (boxes.size() != 1) {
            throw std::runtime_error(std::string("not one box for ") + path);
        }
        return boxes.front();
    }

    testing_support::ImGuiWithFonts imgui;
    testing_support::UiScene ui{Scene()};
};

TEST_P(CanvasLayoutAt, AButtonAnchoredBottomCentreStaysThereInsideTheScreen) {
    const FilledBox play = BoxOf(Layout(), "Canvas/Play");
    // The anchor and pivot are both at the bottom centre, 40 units up. Downwards in window pixels,
    // the lower edge is therefore the height minus 40 scaled units.
    EXPECT_NEAR(play.box.center().x, width() / 2, 0.01F);
    EXPECT_NEAR(play.box.max.y, height() - 40 * scale(), 0.01F);
    EXPECT_NEAR(play.box.width(), 400 * scale(), 0.01F);
    EXPECT_GE(play.box.min.x, 0.0F);
    EXPECT_GT(play.box.min.y, 0.0F);
    EXPECT_GT(play.rounding, 0.0F) << "buttons have round corners";
}

TEST_P(CanvasLayoutAt, AFullStretchPanelCoversTheScreenWithSquareCorners) {
    const FilledBox backdrop = BoxOf(Layout(), "Canvas/Backdrop");
    // A sizeDelta of 0 with anchors at opposite corners leaves no margin, whatever the screen's
    // shape.
    EXPECT_NEAR(backdrop.box.min.x, 0.0F, 0.01F);
    EXPECT_NEAR(backdrop.box.min.y, 0.0F, 0.01F);
    EXPECT_NEAR(backdrop.box.max.x, width(), 0.01F);
    EXPECT_NEAR(backdrop.box.max.y, height(), 0.01F);
    EXPECT_EQ(backdrop.rounding, 0.0F);
}

TEST_P(CanvasLayoutAt, ATextBackingIsAPanelWithRoundCornersNotAPicture) {
    const CanvasFrame frame = Layout();
    const auto& backing = ui.Get<Image>("Canvas/Backing");
    // The image names a sprite, which could make it a Picture; this one must come out as a plain
    // box.
    EXPECT_TRUE(ShapesOf<Picture>(frame, backing).empty());
    const FilledBox panel = BoxOf(frame, "Canvas/Backing");
    EXPECT_NEAR(panel.box.width(), 300 * scale(), 0.01F);
    // The radius is 0.3 of the shorter side, here the height of 100 units.
    EXPECT_NEAR(panel.rounding, 0.3F * 100 * scale(), 0.01F);
}

TEST_P(CanvasLayoutAt, ALongTextWrapsInsideItsRectangleAndIsClippedToIt) {
    const CanvasFrame frame = Layout();
    const FilledBox play = BoxOf(frame, "Canvas/Play");
    const auto& caption = ui.Get<engine::Text>("Canvas/Caption");
    const auto lines = ShapesOf<TextLine>(frame, caption);
    // At size 40 the caption cannot fit a width of 300 units in one or two lines.
    ASSERT_GT(lines.size(), 2U);
    const UiBox clip = lines.front().clip;
    EXPECT_NEAR(clip.width(), 300 * scale(), 0.01F);
    EXPECT_NEAR(clip.height(), 400 * scale(), 0.01F);
    for (const TextLine& line : lines) {
        // Measured with the same fonts as the layout, at the line's own size and weight, or the
        // edges would not agree.
        const float lineWidth = imgui.fonts().Width(line.text, line.pixelSize, line.bold);
        EXPECT_GE(line.position.x, clip.min.x - 0.01F) << line.text;
        EXPECT_LE(line.position.x + lineWidth, clip.max.x + 0.01F) << line.text;
        EXPECT_NEAR(line.position.x + lineWidth / 2, clip.center().x, 0.01F) << "centred";
        // The lines share one clip box, the caption's whole rectangle, rather than one each.
        EXPECT_EQ(line.clip.min, clip.min);
        EXPECT_NEAR(line.pixelSize, 40 * scale(), 0.01F);
        EXPECT_FALSE(line.bold);
    }
    const auto label = ShapesOf<TextLine>(frame, ui.Get<engine::Text>("Canvas/Play/Label"));
    ASSERT_EQ(label.size(), 1U);
    EXPECT_TRUE(label.front().bold) << "button labels are bold";
    // The text's position is its top edge, so half the letter size further down is the middle of
    // the line, which must match the middle of the button.
    EXPECT_NEAR(label.front().position.y + label.front().pixelSize / 2, play.box.center().y, 0.01F);
}

TEST_P(CanvasLayoutAt, OnlyWhatTouchesTheScreenIsDrawnAndOverlaysDrawLast) {
    const CanvasFrame frame = Layout();
    // An index of -1 means that no shape was made for the part. Away lies 5000 units to the side,
    // beyond either screen.
    EXPECT_EQ(testing_support::FirstShapeIndex(frame, ui.Get<Image>("Canvas/Away")), -1);
    EXPECT_EQ(testing_support::FirstShapeIndex(frame, ui.Get<Image>("Canvas/Gone/Icon")), -1)
        << "a group at alpha 0 hides its parts";
    // Toast belongs to the canvas with sortingOrder 5, so its box must be the very last command
    // although it is first in the scene.
    EXPECT_EQ(testing_support::FirstShapeIndex(frame, ui.Get<Image>("Overlay/Toast")),
              static_cast<int>(frame.commands.size()) - 1);
    // The icon's colour is opaque, so the group's alpha of 0.5 is what remains.
    EXPECT_FLOAT_EQ(BoxOf(frame, "Canvas/Faded/Icon").color.a, 0.5F);
}

TEST_P(CanvasLayoutAt, TheJoystickIsABaseAndAKnobThatFollowsTheKeyboard) {
    const auto& stick = ui.Get<Image>("Canvas/Stick");
    const auto& knob = ui.Get<Image>("Canvas/Stick/Knob");
    // The base starts 60 units from the corner and is 300 wide, so its centre is 210 units from
    // the left and from the bottom.
    const Vector2 centre{(60 + 150) * scale(), height() - (60 + 150) * scale()};
    const auto base = ShapesOf<Circle>(Layout(), stick);
    ASSERT_EQ(base.size(), 2U) << "a disc and its rim";
    EXPECT_TRUE(base[0].filled());
    EXPECT_FALSE(base[1].filled());
    EXPECT_NEAR(base[0].radius, 150 * scale(), 0.01F);
    EXPECT_NEAR(Vector2::Distance(base[0].center, centre), 0.0F, 0.01F);

    // The key takes effect in the next engine step, so a frame has to run before the layout is
    // taken again.
    ui.engine().System<engine::InputSystem>().PressKey(engine::KeyCode::D);
    ui.Frames(1);
    const auto moved = ShapesOf<Circle>(Layout(), knob);
    ASSERT_EQ(moved.size(), 1U);
    // The knob is 120 units wide, a radius of 60; its centre travels 150 units, the radius of the
    // base.
    EXPECT_NEAR(moved[0].radius, 60 * scale(), 0.01F);
    EXPECT_NEAR(moved[0].center.x, centre.x + 150 * scale(), 0.01F) << "full travel to the right";
    EXPECT_NEAR(moved[0].center.y, centre.y, 0.01F);
}

// Each test above runs once for each screen, with the shape's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasLayoutAt,
                         ::testing::Values(ScreenShape{"Portrait", 720, 1280},
                                           ScreenShape{"Landscape", 1280, 720}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A suite of its own, so that these tests can be given the portrait screen alone. In
// CanvasLayoutAt they would run on both.
class ButtonLooks : public CanvasLayoutAt {};

TEST_P(ButtonLooks, PressedAndDisabledButtonsDifferFromNormalOnes) {
    const FilledBox held = BoxOf(Layout(), "Canvas/Held");
    auto& input = ui.engine().System<engine::InputSystem>();
    // The box is in window pixels counted from the top, while the pointer is given from the
    // bottom, so y is turned round.
    input.PressPointer({held.box.center().x, height() - held.box.center().y});
    ui.Frames(1);

    // Play is left alone and serves as the normal look. The three share one base colour, so a
    // difference comes from the state.
    const CanvasFrame frame = Layout();
    const engine::Color normal = BoxOf(frame, "Canvas/Play").color;
    const engine::Color pressed = BoxOf(frame, "Canvas/Held").color;
    const engine::Color locked = BoxOf(frame, "Canvas/Locked").color;
    const auto& button = ui.Get<engine::Button>("Canvas/Held");
    EXPECT_EQ(normal, ui.Get<Image>("Canvas/Play").color);
    // The state's colour multiplies the image's own colour and does not replace it.
    EXPECT_EQ(pressed, ui.Get<Image>("Canvas/Held").color * button.pressedColor);
    EXPECT_EQ(locked, ui.Get<Image>("Canvas/Locked").color * button.disabledColor);
    EXPECT_LT(locked.a, normal.a);
    EXPECT_LT(pressed.g, normal.g);
}

INSTANTIATE_TEST_SUITE_P(Portrait, ButtonLooks,
                         ::testing::Values(ScreenShape{"Portrait", 720, 1280}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Area of a polygon (either winding).
float Area(const std::vector<Vector2>& points) {
    // Sums the cross products of neighbouring corners, which gives twice the signed area; taking
    // the absolute value makes the direction irrelevant. For a unit square the sum is 2 or -2, so
    // the area is 1.
    float twice = 0.0F;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i];
        // The remainder closes the outline by joining the last corner to the first.
        const Vector2 b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// One way to fill the bar and what should then be seen of it. The origin is a number whose meaning
// depends on the method: 0 is the left for Horizontal but the bottom for Vertical.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // The part of the bar's box that shows, in fractions of the box from the window's top left.
    float left, top, right, bottom;

    friend void PrintTo(const FillCase& tested, std::ostream* out) { *out << tested.name; }
};

// Gives each case a scene of its own, so the changes made to the bar do not carry over.
class FilledBars : public ::testing::TestWithParam<FillCase> {
protected:
    testing_support::ImGuiWithFonts imgui;
    testing_support::UiScene ui{Scene()};
};

TEST_P(FilledBars, ShowTheFilledPartOfTheirBox) {
    const FillCase& fill = GetParam();
    auto& bar = ui.Get<Image>("Canvas/Bar");
    bar.fillMethod = fill.method;
    bar.fillOrigin = fill.origin;
    bar.SetFillAmount(fill.amount);
    // Drawn whole first to learn the full box, then filled in part. The expected edges are
    // fractions of that box, so no scale factor is needed here.
    bar.type = Image::Type::Simple;
    const UiBox whole = ShapesOf<FilledBox>(LayOutCanvases(ui.engine(), imgui.fonts()), bar)[0].box;
    bar.type = Image::Type::Filled;
    const CanvasFrame frame = LayOutCanvases(ui.engine(), imgui.fonts());

    // Straight fills remain a single box that is cut short; a radial one needs polygons.
    if (fill.method != Image::FillMethod::Radial360) {
        const auto boxes = ShapesOf<FilledBox>(frame, bar);
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_NEAR(boxes[0].box.min.x, whole.min.x + fill.left * whole.width(), 0.01F);
        EXPECT_NEAR(boxes[0].box.max.x, whole.min.x + fill.right * whole.width(), 0.01F);
        EXPECT_NEAR(boxes[0].box.min.y, whole.min.y + fill.top * whole.height(), 0.01F);
        EXPECT_NEAR(boxes[0].box.max.y, whole.min.y + fill.bottom * whole.height(), 0.01F);
        return;
    }
    const auto pieces = ShapesOf<FilledPolygon>(frame, bar);
    ASSERT_FALSE(pieces.empty());
    float area = 0.0F;
    // Starts inside out, with the minimum at the far corner and the maximum at the near one, so
    // that the first point pulls both in.
    UiBox reach{whole.max, whole.min};
    for (const FilledPolygon& piece : pieces) {
        area += Area(piece.points);
        for (const Vector2& point : piece.points) {
            reach.min = Vector2::Min(reach.min, point);
            reach.max = Vector2::Max(reach.max, point);
        }
    }
    // The area is needed as well as the reach: three quarters of a turn already touches all four
    // edges, just as a full one does, and only the area tells them apart.
    EXPECT_NEAR(area, fill.amount * whole.width() * whole.height(), 0.5F);
    EXPECT_NEAR(reach.min.x, whole.min.x + fill.left * whole.width(), 0.01F);
    EXPECT_NEAR(reach.max.x, whole.min.x + fill.right * whole.width(), 0.01F);
    EXPECT_NEAR(reach.min.y, whole.min.y + fill.top * whole.height(), 0.01F);
    EXPECT_NEAR(reach.max.y, whole.min.y + fill.bottom * whole.height(), 0.01F);
}

// A plain TEST_F on a parameterised fixture: it runs once, outside the cases below, and must not
// call GetParam, which has no value there.
TEST_F(FilledBars, AnEmptyBarDrawsNothing) {
    auto& bar = ui.Get<Image>("Canvas/Bar");
    bar.SetFillAmount(0.0F);
    const CanvasFrame frame = LayOutCanvases(ui.engine(), imgui.fonts());
    EXPECT_EQ(testing_support::FirstShapeIndex(frame, bar), -1);
}

using Method = Image::FillMethod;
// Top and bottom count down from the window's top. The bottom half is therefore 0.5 to 1, and a
// quarter filled from the right starts at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledBars,
    ::testing::Values(FillCase{"HalfFromTheLeft", Method::Horizontal, 0, 0.5F, 0, 0, 0.5F, 1},
                      FillCase{"QuarterFromTheRight", Method::Horizontal, 1, 0.25F, 0.75F, 0, 1, 1},
                      FillCase{"HalfFromTheBottom", Method::Vertical, 0, 0.5F, 0, 0.5F, 1, 1},
                      FillCase{"Full", Method::Vertical, 1, 1.0F, 0, 0, 1, 1},
                      // From the bottom clockwise, a quarter sweeps the bottom left.
                      FillCase{"RadialQuarter", Method::Radial360, 0, 0.25F, 0, 0.5F, 0.5F, 1},
                      FillCase{"RadialThreeQuarters", Method::Radial360, 0, 0.75F, 0, 0, 1, 1},
                      FillCase{"RadialFull", Method::Radial360, 2, 1.0F, 0, 0, 1, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
