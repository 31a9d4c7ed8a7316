/*
 * Checks which button a key press clicks, and that it clicks only once. The fixture loads a scene
 * from JSON in which each button sends its own name to one recording component, so a test presses
 * a key, runs frames and compares the names heard. Types have to be registered before the scene is
 * built, because the JSON refers to them by string. The last test loads a second scene into the
 * same engine to see how an unknown key code is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::KeyCode;

namespace shortcut_test {

class Clicks : public engine::Behaviour {
public:
    std::vector<std::string> heard;

    // The scene binds onClick by operation name, so the string added here must match the
    // "operation" that KeyButton writes.
    static void Operations(engine::OperationTable& table) { table.Add("Heard", &Clicks::Heard); }
    void Heard(std::string button) { heard.push_back(std::move(button)); }
};

}  // namespace shortcut_test

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The button is 200 by 100 with its bottom left corner at (x, y), and its click passes its own
// name to the object with id 50. The extra text lands in front of the "shortcut" field, so a
// non-empty one must end with a comma.
std::string KeyButton(const std::string& name, int x, int y, int key,
                      const std::string& extra = "") {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(]}}, {"type": "Image"}, {"type": "Button", "fields": {)" + extra + R"("shortcut": )" +
           std::to_string(key) +
           R"(, "onClick": {"calls": [{"target": {"ref": 50}, "operation": "Heard",
            "argument": ")" +
           name + R"("}]}}}]})";
}

// Space rings, Escape pauses; Return sits on a locked button, R under a cover, and F on two
// stacked buttons of which the later one is on top.
std::string Scene() {
    // Cover spans (250, 500) to (650, 800) and so hides all of Covered, which spans (300, 600) to
    // (500, 700). Front, from (100, 420) to (300, 520), hides the centre of Back at (150, 450).
    return R"([{"name": "Clicks", "id": 50, "components": [{"type": "shortcut_test.Clicks"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
            "referenceResolution": [720, 1280]}}, {"type": "RectTransform"}], "children": [)" +
           KeyButton("Ring", 50, 100, 32) + "," + KeyButton("Pause", 50, 1100, 27) + "," +
           KeyButton("Locked", 300, 100, 13, R"("interactable": false, )") + "," +
           KeyButton("Covered", 300, 600, 114) + "," +
           R"({"name": "Cover", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 300],
            "anchoredPosition": [250, 500]}}, {"type": "Image"}]},)" +
           KeyButton("Back", 50, 400, 102) + "," + KeyButton("Front", 100, 420, 102) + "]}]";
}

class ButtonShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiTypes();
        engine::RegisterType<shortcut_test::Clicks>();
        scene_data::Build(engine, Scene());
        clicks = &scene_data::Get<shortcut_test::Clicks>(engine, "Clicks");
        engine.Step(kFrame);
    }

    // Holds the key over two frames, so a button that rang on every held frame would be heard
    // twice. Clearing first keeps the names from an earlier press out of the result.
    std::vector<std::string> Press(KeyCode key) {
        clicks->heard.clear();
        input.PressKey(key);
        engine.Step(kFrame);
        engine.Step(kFrame);
        input.ReleaseKey(key);
        engine.Step(kFrame);
        return clicks->heard;
    }

    engine::Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    shortcut_test::Clicks* clicks = nullptr;
};

TEST_F(ButtonShortcuts, AKeyClicksTheTopmostReachableInteractableButtonOnce) {
    using Heard = std::vector<std::string>;
    EXPECT_EQ(Press(KeyCode::Space), Heard{"Ring"}) << "held for two frames, clicked once";
    EXPECT_EQ(Press(KeyCode::Escape), Heard{"Pause"});
    EXPECT_EQ(Press(KeyCode::Return), Heard{}) << "not interactable";
    EXPECT_EQ(Press(KeyCode::R), Heard{}) << "covered";
    EXPECT_EQ(Press(KeyCode::F), Heard{"Front"});
    EXPECT_EQ(Press(KeyCode::G), Heard{});

    engine.Find("Canvas/Front")->SetActive(false);
    EXPECT_EQ(Press(KeyCode::F), Heard{"Back"}) << "the one below, once the top one is gone";
}

TEST_F(ButtonShortcuts, AnUnknownShortcutIsRefusedWithALogLine) {
    // The capture must exist before the build, since the line is logged while the scene loads.
    engine::LogCapture log;
    scene_data::Build(engine, R"([{"name": "Odd", "components": [{"type": "RectTransform"},
        {"type": "Button", "fields": {"shortcut": 7}}]}])");
    EXPECT_EQ(scene_data::Get<engine::Button>(engine, "Odd").shortcut, KeyCode::None);
    EXPECT_TRUE(log.ContainsPart("shortcut 7 is not a known key code"));
}

}  // namespace
