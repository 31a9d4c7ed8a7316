/*
 * Checks how anchors, pivots and sizes turn into screen rectangles, and how a canvas picks its
 * scale from the screen. The fixed cases set the resolution, build the scene and query it without
 * running a frame, so the layout has to be worked out on demand. The live cases run a frame first
 * and then change the screen, a field or a transform, to see that the new state is taken up and
 * that a moved transform is not put back. Expected values are in screen pixels unless a check
 * reads rect(), sizeDelta or anchoredPosition, which are in canvas units.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/ViewSystem.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Canvas;
using engine::Engine;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using scene_data::Near;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 1080x1920 canvas matched by width: a full-screen panel with a 20-unit margin, a box in the
// top right corner with an icon in its bottom left, and a bar across the top.
constexpr const char* kScene = R"([
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
     "children": [
        {"name": "Stretch", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}}]},
        {"name": "TopRight", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "sizeDelta": [200, 100], "anchoredPosition": [-10, -10]}}],
         "children": [
            {"name": "Icon", "components": [{"type": "RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "sizeDelta": [50, 50], "anchoredPosition": [5, 5]}}]}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 150]}}]}]}])";

// The rectangle on the screen, in pixels.
Rect OnScreen(RectTransform& rect) {
    // Corner 0 is the bottom left and corner 2 the top right, enough for a rectangle that isn't
    // rotated.
    const std::array<engine::Vector3, 4> corners = rect.GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// One screen size with the results expected on it. The rectangles are written as x, y, width,
// height in pixels.
struct Shape {
    const char* name;
    int width;
    int height;
    float scale;
    Rect stretch;
    Rect topRight;
    Rect icon;
    Rect bar;
};

class AnchoredLayout : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        // The resolution is set before the scene is built, and no frame is run afterwards.
        engine.System<engine::ViewSystem>().screen().SetResolution(GetParam().width,
                                                                   GetParam().height);
        scene_data::Build(engine, kScene);
    }

    RectTransform& At(const std::string& path) {
        return scene_data::Get<RectTransform>(engine, "Canvas/" + path);
    }

    Engine engine;
};

TEST_P(AnchoredLayout, RectanglesFollowTheirAnchorsOnEveryScreen) {
    const Shape& shape = GetParam();
    EXPECT_NEAR(scene_data::Get<Canvas>(engine, "Canvas").scaleFactor(), shape.scale, 1e-4F);
    EXPECT_TRUE(Near(OnScreen(At("Stretch")), shape.stretch, 1e-2F));
    EXPECT_TRUE(Near(OnScreen(At("TopRight")), shape.topRight, 1e-2F));
    EXPECT_TRUE(Near(OnScreen(At("TopRight/Icon")), shape.icon, 1e-2F));
    EXPECT_TRUE(Near(OnScreen(At("Bar")), shape.bar, 1e-2F));
    // The pivot is the top right corner, so the rectangle reaches from (-200, -100) up to the
    // origin. The screen's scale doesn't enter into it, and the same numbers hold for both shapes.
    EXPECT_TRUE(Near(At("TopRight").rect(), {-200, -100, 200, 100}, 1e-4F))
        << "rect() is in canvas units around the pivot";
    EXPECT_TRUE(Near(At("TopRight").worldPosition(),
                     {shape.topRight.max().x, shape.topRight.max().y, 0}, 1e-2F))
        << "the object sits at its pivot, in screen pixels";
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchoredLayout,
                         ::testing::Values(Shape{"Portrait", 720, 1280, 2.0F / 3.0F,
                                                 Rect{13.333F, 13.333F, 693.333F, 1253.333F},
                                                 Rect{580, 1206.667F, 133.333F, 66.667F},
                                                 Rect{583.333F, 1210, 33.333F, 33.333F},
                                                 Rect{0, 1180, 720, 100}},
                                           Shape{"Landscape", 1920, 1080, 16.0F / 9.0F,
                                                 Rect{35.556F, 35.556F, 1848.889F, 1008.889F},
                                                 Rect{1546.667F, 884.444F, 355.556F, 177.778F},
                                                 Rect{1555.556F, 893.333F, 88.889F, 88.889F},
                                                 Rect{0, 813.333F, 1920, 266.667F}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CanvasScale, BlendsWidthAndHeightOnALogScale) {
    struct Case {
        int width;
        int height;
        Vector2 reference;
        float match;
        float expected;
    };
    // At 1920x1080 the width ratio is 16/9 and the height ratio 0.5625. Halfway between them on a
    // log scale is the root of their product, exactly 1, where a plain average would give about
    // 1.17. A match of 7 is treated as 1 and gives the height ratio, and when both ratios agree
    // the match makes no difference.
    const std::vector<Case> cases = {
        {720, 1280, {1080, 1920}, 0.0F, 2.0F / 3.0F},
        {720, 1280, {1080, 1920}, 1.0F, 2.0F / 3.0F},
        {1920, 1080, {1080, 1920}, 0.0F, 16.0F / 9.0F},
        {1920, 1080, {1080, 1920}, 1.0F, 0.5625F},
        {1920, 1080, {1080, 1920}, 0.5F, 1.0F},
        {1920, 1080, {1080, 1920}, 7.0F, 0.5625F},
        {1080, 1920, {1080, 1920}, 0.3F, 1.0F},
    };
    engine::RegisterUiTypes();
    for (const Case& each : cases) {
        Engine engine;
        engine.System<engine::ViewSystem>().screen().SetResolution(each.width, each.height);
        Canvas& canvas = engine.CreateGameObject("Canvas").AddComponent<Canvas>();
        // The fields are changed after the component exists, so the scale has to be derived from
        // their current values.
        canvas.referenceResolution = each.reference;
        canvas.matchWidthOrHeight = each.match;
        EXPECT_NEAR(canvas.scaleFactor(), each.expected, 1e-4F)
            << each.width << "x" << each.height << " matched " << each.match;
        // The size in units is the screen divided by the scale: 1920x1080 at 16/9 is 1080 by
        // 607.5.
        EXPECT_TRUE(Near(canvas.size(),
                         Vector2{static_cast<float>(each.width), static_cast<float>(each.height)} /
                             each.expected,
                         1e-2F));
    }
}

TEST(CanvasScale, ABadReferenceIsReportedAndDrawsAtOnePixelPerUnit) {
    engine::RegisterUiTypes();
    Engine engine;
    engine::LogCapture log;
    // One zero is enough to make the reference unusable, even though the other side is valid.
    auto roots = scene_data::Build(engine, R"([{"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [0, 1920]}}]}])");
    EXPECT_TRUE(log.ContainsPart("referenceResolution"));
    EXPECT_EQ(scene_data::Get<Canvas>(*roots.front()).scaleFactor(), 1.0F);
}

class LiveLayout : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        scene_data::Build(engine, kScene);
        engine.Step(kFrame);
    }

    RectTransform& At(const std::string& path) {
        return scene_data::Get<RectTransform>(engine, "Canvas/" + path);
    }
    engine::Screen& screen() { return engine.System<engine::ViewSystem>().screen(); }

    Engine engine;
};

TEST_F(LiveLayout, ANewScreenSizeIsLaidOutByTheNextFrame) {
    screen().SetResolution(1920, 1080);
    engine.Step(kFrame);
    // Read from the transform rather than from worldPosition(), so it shows what the frame placed.
    // The pivot lies 10 * 16/9 = 17.778 pixels in from the corner.
    const engine::Vector3 pivot = At("TopRight").transform().position();
    EXPECT_TRUE(Near(pivot, {1920 - 17.778F, 1080 - 17.778F, 0}, 1e-2F));
}

TEST_F(LiveLayout, APanelAnchoredToTheSafeAreaCoversExactlyIt) {
    screen().SetSafeArea({0, 60, 720, 1160});
    RectTransform& panel = At("Stretch");
    const Rect safe = screen().safeArea();
    const Vector2 full{static_cast<float>(screen().width()), static_cast<float>(screen().height())};
    // Anchors are fractions of the parent, so pixels are divided by the screen size: the bottom is
    // 60 / 1280 and the top 1220 / 1280. With sizeDelta at zero the panel then has exactly the
    // area between its anchors.
    panel.anchorMin = {safe.min().x / full.x, safe.min().y / full.y};
    panel.anchorMax = {safe.max().x / full.x, safe.max().y / full.y};
    panel.sizeDelta = {0, 0};
    EXPECT_TRUE(Near(OnScreen(panel), safe, 1e-2F));
}

TEST_F(LiveLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& box = At("TopRight");
    // A direct move must be carried back into anchoredPosition, or the next layout would undo it.
    // The anchor is the corner at (720, 1280) and a pixel is 1.5 units, which gives (-480, -1020).
    box.transform().SetPosition({400, 600, 0});
    engine.Step(kFrame);
    EXPECT_TRUE(Near(box.worldPosition(), {400, 600, 0}, 1e-3F)) << "the move stays";
    EXPECT_TRUE(Near(box.anchoredPosition, {(400 - 720) * 1.5F, (600 - 1280) * 1.5F}, 1e-2F));
    EXPECT_TRUE(Near(OnScreen(At("TopRight/Icon")).min(),
                     {400 - 133.333F + 3.333F, 600 - 66.667F + 3.333F}, 1e-2F))
        << "children come along";

    // No frame runs between this assignment and the check, so the query itself has to notice the
    // changed field.
    box.anchoredPosition = {-10, -10};
    EXPECT_TRUE(Near(box.worldPosition(), {713.333F, 1273.333F, 0}, 1e-2F))
        << "setting the field puts it back";
}

TEST_F(LiveLayout, SizeWithCurrentAnchorsAccountsForAStretch) {
    RectTransform& bar = At("Bar");
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    // The bar stretches across 1080 units, so a width of 500 is stored as the difference, -580.
    // Its vertical anchors coincide, so there the size is stored as it is.
    EXPECT_TRUE(Near(bar.sizeDelta, {500 - 1080, 80}, 1e-3F));
    EXPECT_TRUE(Near(bar.rect().size(), {500, 80}, 1e-3F));
}

TEST_F(LiveLayout, AnObjectMadeDuringTheFrameIsLaidOutAtOnce) {
    engine::GameObject& coin =
        engine.Instantiate(*engine.Find("Canvas/TopRight"), &engine.Find("Canvas")->transform());
    EXPECT_TRUE(Near(scene_data::Get<RectTransform>(coin).worldPosition(), {713.333F, 1273.333F, 0},
                     1e-2F));
    // The copy is moved before its first frame, and that frame must keep the move instead of
    // returning it to its anchored place.
    coin.transform().SetPosition({100, 100, 0});
    engine.Step(kFrame);
    EXPECT_TRUE(Near(coin.transform().position(), {100, 100, 0}, 1e-3F));
}

}  // namespace
