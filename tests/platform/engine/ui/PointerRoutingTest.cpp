/*
 * Checks which UI element receives the pointer and what a press and release on it lead to. The
 * scene places buttons that are free, locked, disabled by a group, covered, or under a veil that
 * lets the pointer through, and a Menu component records what their clicks call. A test presses,
 * moves or releases the pointer and runs a frame after each step, because the frame is what routes
 * the input. The same routing is also watched through the world pointer handler, which is told
 * whether the UI had the pointer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Button;
using engine::Engine;
using engine::Vector2;

namespace ui_test {

// What the buttons of the test scenes are bound to.
class Menu : public engine::Behaviour {
public:
    std::vector<std::string> taps;
    int level = 0;

    // These names have to match the "operation" strings in the scene. The two entries take
    // different argument types, so both a text and a whole number from the JSON are covered.
    static void Operations(engine::OperationTable& table) {
        table.Add("Tap", &Menu::Tap);
        table.Add("SetLevel", &Menu::SetLevel);
    }
    void Tap(std::string button) { taps.push_back(std::move(button)); }
    void SetLevel(int value) { level = value; }
};

}  // namespace ui_test

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One canvas unit is one pixel here; every rectangle is given by its bottom left corner.
std::string Box(int x, int y, int width, int height) {
    return R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(width) + ", " + std::to_string(height) + "]}}";
}

// Like the other scene pieces this is JSON text: extra goes in front of "onClick" and must bring
// its own trailing comma. The click sends the button's name to the object with id 90, so a scene
// using it needs a Menu under that id.
std::string TapButton(const std::string& name, int x, int y, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + Box(x, y, 200, 100) +
           R"(, {"type": "Image"}, {"type": "Button", "fields": {)" + extra +
           R"("onClick": {"calls": [{"target": {"ref": 90}, "operation": "Tap", "argument": ")" +
           name + R"("}]}}}]})";
}

constexpr const char* kStretch =
    R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}})";

// Cover spans (250, 750) to (550, 950) and hides Covered completely, but only touches the edge of
// Grouped at x = 250. Veil reaches up to (720, 700) and lies over all of Under, yet its group
// doesn't block the pointer. The point (600, 1200), used below as empty space, is outside every
// box.
std::string MenuScene() {
    return R"([{"name": "Menu", "id": 90, "components": [{"type": "ui_test.Menu"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
            "referenceResolution": [720, 1280]}}, {"type": "RectTransform"}], "children": [
        {"name": "Play", "components": [)" +
           Box(50, 1000, 200, 100) + R"(, {"type": "Image"}, {"type": "Button", "fields": {
            "onClick": {"calls": [{"target": {"ref": 90}, "operation": "SetLevel",
                                   "argument": 2}]}}},
            {"type": "Text", "fields": {"text": "Play"}}]},)" +
           TapButton("Locked", 300, 1000, R"("interactable": false, )") + "," +
           R"({"name": "Group", "components": [)" + kStretch +
           R"(, {"type": "CanvasGroup", "fields": {"interactable": false}}], "children": [)" +
           TapButton("Grouped", 50, 800) + "]}," + TapButton("Covered", 300, 800) + "," +
           R"({"name": "Cover", "components": [)" + Box(250, 750, 300, 200) +
           R"(, {"type": "Image"}]},)" + TapButton("Under", 50, 600) + "," +
           R"({"name": "Ghost", "components": [)" + kStretch +
           R"(, {"type": "CanvasGroup", "fields": {"blocksRaycasts": false}}], "children": [
            {"name": "Veil", "components": [)" +
           Box(0, 0, 720, 700) + R"(, {"type": "Image"}]}]}]}])";
}

class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        engine::RegisterType<ui_test::Menu>();
        // The types must be registered by now, since the scene text names them.
        scene_data::Build(engine, MenuScene());
        menu = &scene_data::Get<ui_test::Menu>(engine, "Menu");
        Frame();
    }

    void Frame() { engine.Step(kFrame); }
    // The frame between press and release matters: each of the two is routed by the frame that
    // follows it.
    void Click(Vector2 at) {
        input.PressPointer(at);
        Frame();
        input.ReleasePointer();
        Frame();
    }
    Button& ButtonAt(const std::string& path) {
        return scene_data::Get<Button>(engine, "Canvas/" + path);
    }

    Engine engine;
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    engine::EventSystem& events = engine.System<engine::EventSystem>();
    ui_test::Menu* menu = nullptr;
};

// The press alone only changes the button's state and tint; the bound operation waits for the
// release. Play carries a Text on the same object as its Button, so this also covers a press that
// lands on the label.
TEST_F(PointerRouting, APressAndReleaseOnAButtonCallsItsBoundOperation) {
    input.PressPointer({150, 1050});
    Frame();
    EXPECT_TRUE(events.IsPointerOverUI());
    EXPECT_TRUE(ButtonAt("Play").pressed());
    EXPECT_EQ(ButtonAt("Play").CurrentTint(), ButtonAt("Play").pressedColor);
    EXPECT_EQ(menu->level, 0) << "nothing happens on the press";
    input.ReleasePointer();
    Frame();
    EXPECT_EQ(menu->level, 2) << "the label on top of the button passes the press to it";
    EXPECT_FALSE(ButtonAt("Play").pressed());
}

TEST_F(PointerRouting, OnlyReachableInteractableButtonsClick) {
    struct Case {
        const char* button;
        Vector2 at;
        bool clicks;
    };
    const std::vector<Case> cases = {
        {"Locked", {350, 1050}, false},
        {"Grouped", {100, 850}, false},
        {"Covered", {350, 850}, false},
        {"Under", {100, 650}, true},
    };
    for (const Case& each : cases) {
        // Taps pile up in the menu, so each case starts from an empty list.
        menu->taps.clear();
        Click(each.at);
        EXPECT_EQ(menu->taps,
                  each.clicks ? std::vector<std::string>{each.button} : std::vector<std::string>{})
            << each.button;
    }
    EXPECT_EQ(ButtonAt("Locked").CurrentTint(), ButtonAt("Locked").disabledColor);
    // The button's own setting is untouched; the disabled tint comes from the group above it.
    EXPECT_EQ(ButtonAt("Group/Grouped").CurrentTint(), ButtonAt("Group/Grouped").disabledColor);
}

// A click needs both ends on the same button. The first half presses on Under and releases over
// empty space, the second does the reverse.
TEST_F(PointerRouting, APressAndReleaseOnDifferentElementsClickNothing) {
    input.PressPointer({100, 650});
    Frame();
    input.MovePointer({600, 1200});
    Frame();
    input.ReleasePointer();
    Frame();
    input.PressPointer({600, 1200});
    Frame();
    input.MovePointer({100, 650});
    Frame();
    input.ReleasePointer();
    Frame();
    EXPECT_TRUE(menu->taps.empty());
}

TEST_F(PointerRouting, TheWorldPointerHearsEveryFrameAndWhetherTheUiHadIt) {
    std::vector<engine::WorldPointer> heard;
    // The handler stores a copy of each event, one for every frame run below. It holds heard by
    // reference, so frames may only run while that list exists.
    events.SetWorldPointerHandler([&](const engine::WorldPointer& p) { heard.push_back(p); });
    input.PressPointer({600, 1200});
    Frame();
    input.MovePointer({100, 650});
    Frame();
    input.ReleasePointer();
    Frame();
    input.PressPointer({100, 650});
    Frame();
    input.ReleasePointer();
    Frame();

    ASSERT_EQ(heard.size(), 5U);
    EXPECT_TRUE(heard[0].pressedThisFrame && heard[0].held && !heard[0].overUI);
    // overUI tells where the pointer is now, pressOnUI where the press began. Here they differ,
    // because the press started on empty space.
    EXPECT_TRUE(heard[1].overUI && !heard[1].pressOnUI) << "dragged over a button";
    EXPECT_TRUE(heard[2].releasedThisFrame && !heard[2].held);
    EXPECT_TRUE(heard[3].pressedThisFrame && heard[3].overUI && heard[3].pressOnUI);
    EXPECT_TRUE(heard[4].releasedThisFrame && heard[4].pressOnUI);
    EXPECT_TRUE(scene_data::Near(heard[4].position, {100, 650}, 0));
    // Only the second press counts: the first was released over Under too, but had begun
    // elsewhere.
    EXPECT_EQ(menu->taps, std::vector<std::string>{"Under"}) << "the UI got its click too";
}

TEST_F(PointerRouting, AFailingListenerIsReportedAndTheFrameGoesOn) {
    // Added next to the operation bound in the scene, so one click has two receivers and one of
    // them throws.
    ButtonAt("Under").onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    engine::LogCapture log;
    Click({100, 650});
    EXPECT_TRUE(log.ContainsPart("listener broke"));
    // The exception neither leaves the frame nor keeps the bound Tap from running.
    EXPECT_EQ(menu->taps, std::vector<std::string>{"Under"});
}

TEST(CanvasOrder, AHigherSortingOrderTakesThePointerFirst) {
    engine::RegisterUiTypes();
    engine::RegisterType<ui_test::Menu>();
    // Overlay comes first in the scene both times, so only its sortingOrder can change the
    // outcome. At -1 its full-screen Shade lies below the button and the click arrives; at 1 Shade
    // takes the press and the menu hears nothing.
    for (int overlayOrder : {-1, 1}) {
        Engine engine;
        scene_data::Build(engine,
                          R"([{"name": "Menu", "id": 90, "components": [{"type": "ui_test.Menu"}]},
            {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"sortingOrder": )" +
                              std::to_string(overlayOrder) + R"(}}], "children": [
                {"name": "Shade", "components": [)" +
                              std::string(kStretch) + R"(, {"type": "Image"}]}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                              TapButton("Play", 0, 0) + "]}]");
        auto& input = engine.System<engine::InputSystem>();
        // These canvases keep the default reference, so on the default screen the button is scaled
        // by 2/3 to about 133 by 67 pixels. The point (10, 10) is still inside it.
        input.PressPointer({10, 10});
        engine.Step(kFrame);
        input.ReleasePointer();
        engine.Step(kFrame);
        EXPECT_EQ(scene_data::Get<ui_test::Menu>(engine, "Menu").taps.size(),
                  overlayOrder < 0 ? 1U : 0U)
            << "overlay order " << overlayOrder;
    }
}

}  // namespace
