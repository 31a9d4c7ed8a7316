/*
 * Tests an on-screen stick by building a small canvas scene from JSON text and sending pointer and
 * key events through engine frames. A helper turns a deflection, measured in half-sizes of the
 * stick, into a screen point, so cases state their input and the expected direction in the same
 * units. An injected event takes effect in the following step, after which the tests read the
 * direction, the dragging state and the handle position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/InputTypes.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTypes.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Engine;
using engine::Joystick;
using engine::KeyCode;
using engine::RectTransform;
using engine::Vector2;
using scene_data::Near;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 300-unit stick near the bottom left of a 1080x1920 canvas, on a 720x1280 screen.
constexpr const char* kScene = R"([
    {"name": "Canvas", "id": 1, "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
     "children": [
        {"name": "Stick", "id": 2, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                  "sizeDelta": [300, 300],
                                                  "anchoredPosition": [250, 250]}},
            {"type": "Image"},
            {"type": "Joystick", "fields": {"deadZone": 0.1, "handle": {"ref": 4}}}],
         "children": [
            {"name": "Handle", "components": [
                {"type": "RectTransform", "id": 4, "fields": {"sizeDelta": [100, 100]}},
                {"type": "Image"}]}]}]}])";

class JoystickDrag : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names its components by string, so their types are registered before the
        // scene is built.
        engine::RegisterUiTypes();
        engine::RegisterInputTypes();
        scene_data::Build(engine, kScene);
        stick = &scene_data::Get<Joystick>(engine, "Canvas/Stick");
        handle = &scene_data::Get<RectTransform>(engine, "Canvas/Stick/Handle");
        ASSERT_NE(stick, nullptr);
        // Runs one frame without input, so a test's first event arrives in the second frame.
        Frame();
    }

    void Frame() { engine.Step(kFrame); }

    // The screen point a deflection of the stick (in half-sizes of its area) lies at.
    Vector2 At(Vector2 deflection) {
        // 150 is half of the 300-unit stick, and the canvas scale factor converts units to pixels.
        // At a factor of 2/3, half a stick is 100 pixels and a deflection of (0.5, 0) lies 50
        // pixels right of the centre.
        const float pixelsPerHalf =
            150.0F * scene_data::Get<engine::Canvas>(engine, "Canvas").scaleFactor();
        return scene_data::Get<RectTransform>(stick->gameObject()).worldPosition().ToVector2() +
               deflection * pixelsPerHalf;
    }

    Engine engine;
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    // Both pointers are set in SetUp and refer to components of the scene built in the engine
    // above.
    Joystick* stick = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(JoystickDrag, ADragInsideTheAreaGivesTheDirectionClampedToLengthOne) {
    struct Case {
        Vector2 deflection;
        Vector2 expected;
    };
    // (3, 4) has length 5 and shrinks to (0.6, 0.8), keeping its direction. (0.05, 0.05) has
    // length of about 0.07, under the dead zone of 0.1, and gives zero. Values beyond the dead
    // zone are not rescaled, so 0.5 stays 0.5.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}},       {{0.5F, 0}, {0.5F, 0}},
        {{0, -1}, {0, -1}},     {{-0.3F, 0.4F}, {-0.3F, 0.4F}},
        {{3, 4}, {0.6F, 0.8F}}, {{0.05F, 0.05F}, {0, 0}},
    };
    // The press lands on the centre and is held through the whole loop, so the drag goes on even
    // when a case moves the pointer far outside the area.
    input.PressPointer(At({0, 0}));
    Frame();
    ASSERT_TRUE(stick->dragging());
    for (const Case& each : cases) {
        input.MovePointer(At(each.deflection));
        Frame();
        EXPECT_TRUE(Near(stick->Direction(), each.expected, 1e-4F))
            << "dragged to " << ::testing::PrintToString(each.deflection);
        EXPECT_EQ(stick->Horizontal(), stick->Direction().x);
        EXPECT_EQ(stick->Vertical(), stick->Direction().y);
    }

    input.MovePointer(At({3, 4}));
    Frame();
    // The clamped direction (0.6, 0.8) times the half-size of 150 gives (90, 120).
    EXPECT_TRUE(Near(handle->anchoredPosition, {90, 120}, 1e-2F)) << "the handle stops at the rim";

    input.ReleasePointer();
    Frame();
    EXPECT_FALSE(stick->dragging());
    EXPECT_TRUE(Near(stick->Direction(), {0, 0}, 0));
    EXPECT_TRUE(Near(handle->anchoredPosition, {0, 0}, 1e-4F));
}

TEST_F(JoystickDrag, APressOutsideTheAreaDoesNotTakeTheStick) {
    // The area ends at a deflection of 1, so 1.2 misses it. Sliding in afterwards with the pointer
    // still down must not start a drag, because the press decides who owns it.
    input.PressPointer(At({1.2F, 0}));
    Frame();
    input.MovePointer(At({0.5F, 0}));
    Frame();
    EXPECT_FALSE(stick->dragging());
    EXPECT_TRUE(Near(stick->Direction(), {0, 0}, 0));
}

TEST_F(JoystickDrag, TheKeyboardDrivesTheStickWhenNoDragIsActive) {
    input.PressKey(KeyCode::W);
    input.PressKey(KeyCode::RightArrow);
    Frame();
    // Up and right together make (1, 1), which is scaled to length one: about 0.707 on each axis,
    // or about 106 units for the handle.
    const float diagonal = std::sqrt(0.5F);
    EXPECT_TRUE(Near(stick->Direction(), {diagonal, diagonal}, 1e-5F));
    EXPECT_TRUE(Near(handle->anchoredPosition, {150 * diagonal, 150 * diagonal}, 1e-2F));

    input.PressPointer(At({-0.5F, 0}));
    Frame();
    EXPECT_TRUE(Near(stick->Direction(), {-0.5F, 0}, 1e-4F)) << "a drag wins over the keys";
    input.ReleasePointer();
    Frame();
    // The keys were held during the whole drag, so they take over again as soon as the pointer is
    // released.
    EXPECT_TRUE(Near(stick->Direction(), {diagonal, diagonal}, 1e-5F));

    stick->keyboardFallback = false;
    // Read without a step in between: the flag acts at once, although both keys are still down.
    EXPECT_TRUE(Near(stick->Direction(), {0, 0}, 0));
}

}  // namespace
