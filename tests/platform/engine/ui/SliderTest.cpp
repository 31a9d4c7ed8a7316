/*
 * Drives two sliders through simulated pointer input and direct calls, and checks their values,
 * visuals and change notifications. The stepped slider is bound in the scene data to a Mixer,
 * which journals the values it is sent, so a test can compare the whole sequence of notifications.
 * Pointer changes are followed by an engine step, and the expectations are read after it; values
 * set from code are checked without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Engine;
using engine::Slider;
using engine::Vector2;

namespace ui_test {

// Receiver for onValueChanged. The scene data refers to it by object id and operation name, so the
// string in Operations must match the one in the JSON.
class Mixer : public engine::Behaviour {
public:
    // Keeps the notifications in order and with repeats, so a superfluous call shows up as an
    // extra entry.
    std::vector<float> volumes;

    static void Operations(engine::OperationTable& table) {
        table.Add("SetVolume", &Mixer::SetVolume);
    }
    void SetVolume(float volume) { volumes.push_back(volume); }
};

}  // namespace ui_test

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Two 400-pixel tracks from x = 100: a stepped one (0..10) at y = 500 whose handle and fill
// follow the value, and a smooth one (0..1) at y = 300 with a filled fill image.
constexpr const char* kScene = R"([
    {"name": "Mixer", "id": 90, "components": [{"type": "ui_test.Mixer"}]},
    {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}}], "children": [
        {"name": "Steps", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0, 0], "anchoredPosition": [100, 500], "sizeDelta": [400, 40]}},
            {"type": "Image"},
            {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true,
                "value": 4, "fillRect": {"ref": 11}, "handleRect": {"ref": 12},
                "onValueChanged": {"calls": [{"target": {"ref": 90},
                                              "operation": "SetVolume"}]}}}],
         "children": [
            {"name": "Fill", "components": [{"type": "RectTransform", "id": 11}]},
            {"name": "Handle", "components": [{"type": "RectTransform", "id": 12,
                                                "fields": {"sizeDelta": [20, 0]}}]}]},
        {"name": "Smooth", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0, 0], "anchoredPosition": [100, 300], "sizeDelta": [400, 40]}},
            {"type": "Image"},
            {"type": "Slider", "fields": {"fillRect": {"ref": 21}}}],
         "children": [
            {"name": "Fill", "components": [{"type": "RectTransform", "id": 21},
                                             {"type": "Image", "fields": {"type": 1}}]}]}]}])";

class SliderDrag : public ::testing::Test {
protected:
    // Both registrations must precede Build, which looks the components up by type name. The
    // pointers are fetched from the built scene, and one step runs before the test body touches
    // the pointer.
    void SetUp() override {
        engine::RegisterUiTypes();
        engine::RegisterType<ui_test::Mixer>();
        scene_data::Build(engine, kScene);
        steps = &scene_data::Get<Slider>(engine, "Canvas/Steps");
        smooth = &scene_data::Get<Slider>(engine, "Canvas/Smooth");
        mixer = &scene_data::Get<ui_test::Mixer>(engine, "Mixer");
        engine.Step(kFrame);
    }

    void Frame() { engine.Step(kFrame); }

    Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    Slider* steps = nullptr;
    Slider* smooth = nullptr;
    ui_test::Mixer* mixer = nullptr;
};

// The track covers x 100..500 for values 0..10. Pressing at 204 gives (204 - 100) / 400 * 10 =
// 2.6, rounded to 3; 396 gives 7.4, rounded to 7; 900 and -50 are past the ends and clamp to 10
// and 0.
TEST_F(SliderDrag, DraggingSetsTheValueRoundedAndClampedToTheRange) {
    EXPECT_EQ(steps->value(), 4.0F);
    input.PressPointer({204, 520});
    Frame();
    input.MovePointer({396, 700});
    Frame();
    // The same position again: the value stays 7, so no second 7 may reach the mixer.
    input.MovePointer({396, 700});
    Frame();
    input.MovePointer({900, 520});
    Frame();
    input.MovePointer({-50, 520});
    Frame();
    input.ReleasePointer();
    Frame();
    EXPECT_EQ(mixer->volumes, (std::vector<float>{3, 7, 10, 0}))
        << "the bound operation gets each new value once; leaving the track vertically "
           "keeps reading across it";
    EXPECT_EQ(steps->value(), 0.0F);
}

TEST_F(SliderDrag, TheHandleAndFillFollowTheValue) {
    // The smooth track starts at x = 100 too, so this is 96 / 400 = 0.24, left unrounded because
    // wholeNumbers is not set.
    input.PressPointer({196, 320});
    Frame();
    EXPECT_NEAR(smooth->value(), 0.24F, 1e-5F);
    EXPECT_NEAR(scene_data::Get<engine::Image>(engine, "Canvas/Smooth/Fill").fillAmount(), 0.24F,
                1e-5F)
        << "a filled fill image shows the value";

    // 7 out of 10 puts the moving anchors at 0.7. They are read with no frame in between, so
    // SetValue itself has to update the rectangles.
    steps->SetValue(7);
    auto& fill = scene_data::Get<engine::RectTransform>(engine, "Canvas/Steps/Fill");
    auto& handle = scene_data::Get<engine::RectTransform>(engine, "Canvas/Steps/Handle");
    EXPECT_TRUE(scene_data::Near(fill.anchorMax, {0.7F, 1}, 1e-6F));
    EXPECT_TRUE(scene_data::Near(handle.anchorMin, {0.7F, 0}, 1e-6F));
    const engine::Rect handleArea =
        scene_data::Get<engine::RectTransform>(engine, "Canvas/Steps").rect();
    // With a 400-unit track the handle stands at 100 + 280 = 380.
    EXPECT_NEAR(handle.worldPosition().x, 100 + 0.7F * handleArea.width, 1e-3F);
}

TEST_F(SliderDrag, CodeSetsClampAndRoundAndNotifyOnlyOnChange) {
    // From 4, the value 15 clamps to 10 and notifies, 9.6 rounds to the 10 already held, 2.4
    // rounds to 2 and notifies, and the silent set to 6 changes the value without a journal entry.
    steps->SetValue(15);
    steps->SetValue(9.6F);
    steps->SetValue(2.4F);
    steps->SetValueWithoutNotify(6);
    EXPECT_EQ(steps->value(), 6.0F);
    EXPECT_EQ(mixer->volumes, (std::vector<float>{10, 2})) << "9.6 rounds to 10: no change";
    EXPECT_NEAR(steps->normalizedValue(), 0.6F, 1e-6F);
}

TEST_F(SliderDrag, ANonInteractableSliderIgnoresThePointer) {
    steps->interactable = false;
    // On an interactable slider these positions would give 7 and 9, both different from the
    // initial 4, so a reaction to the pointer could not go unnoticed.
    input.PressPointer({396, 520});
    Frame();
    input.MovePointer({450, 520});
    Frame();
    EXPECT_EQ(steps->value(), 4.0F);
    EXPECT_TRUE(mixer->volumes.empty());
}

}  // namespace
