/*
 * Checks that layout and pointer hits follow changes to the scene even though the pointer itself
 * never moves. A helper builds one canvas, rests the pointer on a button and runs a frame; each
 * test then changes something, runs more frames and asks what lies under the pointer or where a
 * rectangle ended up. The point is that results kept from an earlier frame must not outlive the
 * change that made them wrong. Positions are read from the transforms, so they show what the frame
 * itself laid out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/engine/view/ViewSystem.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Engine;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 720x1280 canvas (one unit a pixel on the default screen): a panel in the bottom left
// holding a button in its top right corner, a full-screen group over it, and a cover that
// starts out of the way.
constexpr const char* kScene = R"([
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
        "referenceResolution": [720, 1280]}}, {"type": "RectTransform"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "sizeDelta": [400, 300], "anchoredPosition": [100, 100]}}], "children": [
            {"name": "Button", "components": [{"type": "RectTransform", "fields": {
                "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                "sizeDelta": [200, 100]}}, {"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Group", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "CanvasGroup"}]},
        {"name": "Cover", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "sizeDelta": [720, 600], "anchoredPosition": [0, 700]}}, {"type": "Image"}]}]}])";

// The button spans (300, 300) to (500, 400) on the screen.
constexpr Vector2 kOnButton{400, 350};

// The scene built and one frame run with the pointer resting on the button.
class UiUnderAStillPointer {
public:
    // The pointer is placed before the first frame, so that frame already finds it on the button.
    // It stays at this point in all the tests, which is why any change in the hit must come from
    // the scene.
    UiUnderAStillPointer() {
        engine::RegisterUiTypes();
        scene_data::Build(engine, kScene);
        input.MovePointer(kOnButton);
        Frame();
    }

    void Frame() { engine.Step(kFrame); }
    // Paths are relative to the canvas. A wrong path throws with its name instead of leaving a
    // null pointer to be dereferenced.
    GameObject& At(const std::string& path) {
        GameObject* object = engine.Find("Canvas/" + path);
        if (object == nullptr) {
            throw std::runtime_error("no object at Canvas/" + path);
        }
        return *object;
    }
    RectTransform& Rect(const std::string& path) {
        return scene_data::Get<RectTransform>(engine, "Canvas/" + path);
    }
    // Where the frame's own layout put the object's pivot, without a query that lays it out.
    Vector3 PlacedAt(const std::string& path) { return At(path).transform().position(); }

    Engine engine;
    // Both references are taken from engine, which has to be declared, and so constructed, before
    // them.
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    engine::EventSystem& events = engine.System<engine::EventSystem>();
};

// The set-up lives in a plain base class so that the table test can also create a fresh scene for
// each of its cases.
class LayoutInvalidation : public ::testing::Test, public UiUnderAStillPointer {};

TEST(LayoutInvalidationOfTheHit, AStillPointerStopsHoveringWhenTheButtonUnderItGoesAway) {
    struct Case {
        const char* change;
        std::function<void(UiUnderAStillPointer&)> apply;
    };
    // The pointer is at (400, 350), and each geometric change moves the button off it. Resizing to
    // 50 by 50 keeps the top right pivot at (500, 400), so the left edge goes to 450. Shrinking
    // the panel to 250 by 200 pulls the button to (150, 200) to (350, 300). Halving the panel's
    // scale about its corner at (100, 100) leaves the button at (200, 200) to (300, 250).
    const std::vector<Case> cases = {
        {"its anchored position",
         [](auto& t) {
             t.Rect("Panel/Button").anchoredPosition = {0, 300};
         }},
        {"its size",
         [](auto& t) {
             t.Rect("Panel/Button").sizeDelta = {50, 50};
         }},
        {"its parent's size",
         [](auto& t) {
             t.Rect("Panel").sizeDelta = {250, 200};
         }},
        {"its transform, by a tween",
         [](auto& t) {
             t.At("Panel/Button").transform().SetPosition({400, 900, 0});
         }},
        {"its scale",
         [](auto& t) {
             t.At("Panel").transform().SetLocalScale({0.5F, 0.5F, 1});
         }},
        {"raycastTarget",
         [](auto& t) {
             scene_data::Get<engine::Image>(t.At("Panel/Button")).raycastTarget = false;
         }},
        {"its object deactivated", [](auto& t) { t.At("Panel/Button").SetActive(false); }},
        {"its image disabled",
         [](auto& t) { scene_data::Get<engine::Image>(t.At("Panel/Button")).SetEnabled(false); }},
        {"its object destroyed", [](auto& t) { t.engine.Destroy(t.At("Panel")); }},
        {"moved under another parent",
         [](auto& t) { t.At("Panel/Button").transform().SetParent(&t.At("Cover").transform()); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.change);
        // A new engine for each case keeps one change from hiding the effect of the next.
        UiUnderAStillPointer fresh;
        // Without this check a case could pass because the pointer was never over the button at
        // all.
        ASSERT_TRUE(fresh.events.IsPointerOverUI());
        each.apply(fresh);
        // Two frames pass before the check here, while the tests below look after a single one.
        fresh.Frame();
        fresh.Frame();
        EXPECT_FALSE(fresh.events.IsPointerOverUI());
    }
}

TEST_F(LayoutInvalidation, AStillPointerHitsWhatComesOverIt) {
    // At the origin Cover reaches up to (720, 600), which includes the pointer, and as the last
    // sibling it is drawn over the button.
    Rect("Cover").anchoredPosition = {0, 0};
    Frame();
    EXPECT_EQ(events.Raycast(kOnButton), At("Cover").GetComponent<engine::Graphic>());

    At("Cover").transform().SetAsFirstSibling();
    Frame();
    EXPECT_EQ(events.Raycast(kOnButton), At("Panel/Button").GetComponent<engine::Graphic>())
        << "drawn first, the cover lies under the button";

    scene_data::Get<engine::CanvasGroup>(At("Group")).blocksRaycasts = false;
    engine::Transform& cover = At("Cover").transform();
    // Group fills the canvas, so Cover keeps the same place on the screen under its new parent.
    // Only the group's setting can then decide whether the pointer passes through.
    cover.SetParent(&At("Group").transform());
    cover.SetAsLastSibling();
    // Keeps Group above Panel in the drawing order. Otherwise the button would win whatever
    // blocksRaycasts says.
    At("Group").transform().SetAsLastSibling();
    Frame();
    EXPECT_EQ(events.Raycast(kOnButton), At("Panel/Button").GetComponent<engine::Graphic>())
        << "a group that lets the pointer through";
    scene_data::Get<engine::CanvasGroup>(At("Group")).blocksRaycasts = true;
    Frame();
    EXPECT_EQ(events.Raycast(kOnButton), At("Group/Cover").GetComponent<engine::Graphic>());
}

TEST_F(LayoutInvalidation, ARectWhoseParentResizesMovesInTheFramesOwnLayout) {
    EXPECT_TRUE(scene_data::Near(PlacedAt("Panel/Button"), {500, 400, 0}, 1e-3F));
    // The button's own fields are untouched; it moves because it hangs on the panel's top right
    // corner, now at (100 + 600, 100 + 500) = (700, 600). Moving the panel to the origin below
    // then takes 100 off each coordinate.
    Rect("Panel").sizeDelta = {600, 500};
    Frame();
    EXPECT_TRUE(scene_data::Near(PlacedAt("Panel/Button"), {700, 600, 0}, 1e-3F));
    Rect("Panel").anchoredPosition = {0, 0};
    Frame();
    EXPECT_TRUE(scene_data::Near(PlacedAt("Panel/Button"), {600, 500, 0}, 1e-3F));
}

TEST_F(LayoutInvalidation, AReactivatedButtonTakesPressesAgain) {
    int clicks = 0;
    GameObject& button = At("Panel/Button");
    scene_data::Get<engine::Button>(button).onClick.AddListener([&] { ++clicks; });
    // Press and release go into separate frames, so the button sees them as two events.
    auto click = [&] {
        input.PressPointer(kOnButton);
        Frame();
        input.ReleasePointer();
        Frame();
    };
    button.SetActive(false);
    Frame();
    click();
    EXPECT_EQ(clicks, 0);
    // Nothing else lies under the pointer: Group has no graphic and Cover starts at a height of
    // 700.
    EXPECT_FALSE(events.IsPointerOverUI());

    button.SetActive(true);
    Frame();
    EXPECT_TRUE(events.IsPointerOverUI()) << "the pointer has not moved";
    click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutInvalidation, AScreenResizeLaysEveryRectangleOutAgain) {
    engine::Screen& screen = engine.System<engine::ViewSystem>().screen();
    // The canvas scale becomes 1080 / 720 = 1.5, so Panel's corner goes from (100, 100) to (150,
    // 150). The button now spans (450, 450) to (750, 600), which leaves out the pointer at (400,
    // 350) but includes the point (700, 550) tried below.
    screen.SetResolution(1080, 1920);
    Frame();
    EXPECT_TRUE(scene_data::Near(PlacedAt("Panel"), {150, 150, 0}, 1e-3F));
    EXPECT_TRUE(scene_data::Near(PlacedAt("Panel/Button"), {750, 600, 0}, 1e-3F));
    EXPECT_TRUE(scene_data::Near(PlacedAt("Group"), {540, 960, 0}, 1e-3F));
    EXPECT_FALSE(events.IsPointerOverUI()) << "the button grew away from the still pointer";
    EXPECT_TRUE(events.Raycast({700, 550}) != nullptr);

    // A shorter screen of the same width: the canvas itself is fewer units high.
    screen.SetResolution(720, 1000);
    Frame();
    // The width gives a scale of 1 again, so the canvas is 1000 units high and the centre of Group
    // drops to 500. Cover is anchored to the bottom and stays at 700.
    EXPECT_TRUE(scene_data::Near(PlacedAt("Group"), {360, 500, 0}, 1e-3F));
    EXPECT_TRUE(scene_data::Near(PlacedAt("Cover"), {0, 700, 0}, 1e-3F));
    EXPECT_TRUE(events.IsPointerOverUI()) << "back under the still pointer";
}

}  // namespace
