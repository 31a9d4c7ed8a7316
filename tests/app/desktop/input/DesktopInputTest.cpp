/*
 * Feeds hand-built SDL events to DesktopInput and checks what the engine's InputSystem reports one
 * step later. A frame here means handing over each event, calling EndFrame, then stepping the
 * engine; phases such as Began or a key going down are read straight after that step. The fixture
 * runs on a small scene whose two buttons report to a recording behaviour, while the last test
 * drives the real game through the same kind of events. SDL counts y down from the top and the
 * engine counts it up from the bottom, so the expected positions are flipped on a 1280 pixel high
 * screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/input/DesktopInput.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/TypeOf.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/app/desktop/ui/UiScene.h"
#include "tests/support/GameRun.h"

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace desktop_input_test {

// Records which buttons called it and each pause or resume, in order. The scene text refers to it
// as desktop_input_test.Clicks, so renaming the class or its namespace means changing that text
// too.
class Clicks : public engine::Behaviour {
public:
    std::vector<std::string> heard;
    std::vector<bool> pauses;

    // The name in this table is the one the buttons' onClick entries give as their operation.
    static void Operations(engine::OperationTable& table) { table.Add("Heard", &Clicks::Heard); }
    void Heard(std::string button) { heard.push_back(std::move(button)); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

}  // namespace desktop_input_test

namespace {

// A nonzero which marks a mouse other than the default one; the test for touch mice uses it to
// pass SDL_TOUCH_MOUSEID. Zeroing the event first keeps the fields not set here predictable.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, so x and y normally run from 0 to 1 with
// y from the top. The touchId stays 0, which is not SDL_MOUSE_TOUCHID, so these count as real
// fingers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Sets the scancode alone, the key's physical place, and leaves the layout-dependent keysym.sym at
// zero. A repeat above 0 marks a press that SDL generates while a key is held.
SDL_Event Key(bool down, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

// A 720x1280 screen with a canvas of one pixel per unit and two buttons with shortcuts.
std::string Scene() {
    // Each button is 200 by 100 units, measured from the canvas's bottom left corner, and passes
    // its own name to Heard on the object with id 50.
    const auto button = [](const char* name, int y, int key) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
                "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100],
                "anchoredPosition": [100, )" +
               std::to_string(y) + R"(]}}, {"type": "Image"}, {"type": "Button", "fields": {
                "shortcut": )" +
               std::to_string(key) +
               R"(, "onClick": {"calls": [{"target": {"ref": 50}, "operation": "Heard",
                "argument": ")" +
               name + R"("}]}}}]})";
    };
    // The id 50 must match the ref in the button text. Ring takes key 32, Space, and Pause takes
    // 27, Escape; at y 100 and 1100 they do not overlap.
    return R"([{"name": "Clicks", "id": 50, "components": [{"type": "desktop_input_test.Clicks"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "fields": {
            "referenceResolution": [720, 1280]}}, {"type": "RectTransform"}], "children": [)" +
           button("Ring", 100, 32) + "," + button("Pause", 1100, 27) + "]}]";
}

class Desktop : public ::testing::Test {
protected:
    // Returns a value only so that a member initialiser can call it.
    static bool RegisterClicks() {
        engine::RegisterType<desktop_input_test::Clicks>();
        return true;
    }

    // Hands the events over as one frame's worth and steps the engine.
    void Frame(const std::vector<SDL_Event>& events = {}) {
        // EndFrame has to come after the last event and before the step, so that the step sees the
        // whole batch.
        for (const SDL_Event& event : events) {
            desktop.Handle(event);
        }
        desktop.EndFrame();
        ui.Frames(1);
    }

    // Members are initialised in the order they are declared: the type must be registered before
    // the scene that names it is built, and the engine must exist before the input and references
    // taken from it.
    bool registered = RegisterClicks();
    testing_support::UiScene ui{Scene()};
    engine::InputSystem& input = ui.engine().System<engine::InputSystem>();
    DesktopInput desktop{ui.engine()};
    desktop_input_test::Clicks& clicks = ui.Get<desktop_input_test::Clicks>("Clicks");
};

TEST_F(Desktop, TheLeftButtonIsTheFingerAndThePointerFromTheBottomLeft) {
    Frame({MouseButton(true, 100, 200)});
    // The pointer sits in the middle of its pixel, hence the half: SDL's (100, 200) becomes
    // (100.5, 1079.5).
    const Vector2 pressed{100.5F, 1280 - 200.5F};
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition().ToVector2(), pressed);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, pressed);

    // Two motions in one frame add up to a single move: from (100.5, 1079.5) to (150.5, 1029.5), a
    // delta of (50, -50).
    Frame({MouseMotion(120, 210), MouseMotion(150, 250)});
    const Vector2 dragged{150.5F, 1280 - 250.5F};
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition().ToVector2(), dragged);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, dragged - pressed);

    // A lifted finger is still listed for the frame in which it ends, and is gone in the next.
    Frame({MouseButton(false, 150, 250)});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    Frame({MouseMotion(10, 20)});
    EXPECT_EQ(input.mousePosition().ToVector2(), (Vector2{10.5F, 1280 - 20.5F}))
        << "hovering moves the pointer";
    EXPECT_EQ(input.touchCount(), 0) << "but no finger";
}

TEST_F(Desktop, OtherButtonsAreThePointersOtherButtonsAndTouchMiceAreIgnored) {
    // Right is the engine's button 1 and middle is 2; neither counts as a finger.
    Frame({MouseButton(true, 5, 5, SDL_BUTTON_RIGHT), MouseButton(true, 5, 5, SDL_BUTTON_MIDDLE)});
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.touchCount(), 0);

    // SDL can present a touch as a mouse and a mouse as a touch. Taking both would count one
    // action twice. The engine is not stepped here, so anything accepted would still be pending.
    desktop.Handle(MouseButton(true, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    desktop.Handle(MouseMotion(300, 300, SDL_TOUCH_MOUSEID));
    SDL_Event mouseFinger = Finger(SDL_FINGERDOWN, 1, 0.5F, 0.5F);
    mouseFinger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    desktop.Handle(mouseFinger);
    desktop.EndFrame();
    EXPECT_EQ(input.pendingEvents(), 0U) << "SDL's copies between the mouse and touches";
}

TEST_F(Desktop, FingersAreTouchesInPixelsAndTheFirstDrivesThePointer) {
    // On 720x1280, (0.25, 0.5) is (180, 640) and (0.75, 0.25) is (540, 960) after the flip. SDL's
    // large ids become small numbers from 1, as 0 belongs to the mouse's finger.
    Frame({Finger(SDL_FINGERDOWN, 9001, 0.25F, 0.5F), Finger(SDL_FINGERDOWN, 42, 0.75F, 0.25F)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{180, 640}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{540, 960}));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition().ToVector2(), (Vector2{180, 640}));

    // An x of 1.5 would be pixel 1080 and is held to 720; a y of 0 is the top edge, 1280.
    Frame({Finger(SDL_FINGERMOTION, 42, 1.5F, 0.0F), Finger(SDL_FINGERUP, 9001, 0.25F, 0.5F)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).position, (Vector2{720, 1280})) << "held to the screen";
    // Finger 2 is still down and comes first in the list, so the new finger sits at index 1
    // although it reuses number 1.
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5F, 0.5F)});
    EXPECT_EQ(input.GetTouch(1).fingerId, 1) << "a lifted finger's number comes free";
}

TEST_F(Desktop, KeysArriveByTheirPlaceOnTheKeyboard) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    const std::vector<Case> cases = {
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_D, KeyCode::D},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F3, KeyCode::F3},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    };
    for (const Case& each : cases) {
        // The repeat in the same frame as the press must not disturb GetKeyDown. Each key is
        // released at the end of its case, so no key is held when the next starts.
        Frame({Key(true, each.scancode), Key(true, each.scancode, 1)});
        EXPECT_TRUE(input.GetKeyDown(each.key)) << static_cast<int>(each.key);
        Frame({Key(true, each.scancode, 1)});
        EXPECT_TRUE(input.GetKey(each.key)) << "repeats change nothing";
        Frame({Key(false, each.scancode)});
        EXPECT_TRUE(input.GetKeyUp(each.key)) << static_cast<int>(each.key);
    }
    desktop.Handle(Key(true, SDL_SCANCODE_CAPSLOCK));
    EXPECT_EQ(input.pendingEvents(), 0U);
}

TEST_F(Desktop, SpaceAndEscapeClickTheButtonsWithThoseShortcuts) {
    Frame({Key(true, SDL_SCANCODE_SPACE)});
    // Space goes up in the same frame as Escape goes down; each button must still be heard exactly
    // once.
    Frame({Key(false, SDL_SCANCODE_SPACE), Key(true, SDL_SCANCODE_ESCAPE)});
    Frame({Key(false, SDL_SCANCODE_ESCAPE)});
    EXPECT_EQ(clicks.heard, (std::vector<std::string>{"Ring", "Pause"}));
}

TEST_F(Desktop, LosingFocusLetsGoOfEverythingAndPausesTheApplication) {
    // The left button and the SDL finger make the two touches; the right button adds none.
    Frame({MouseButton(true, 100, 200), Key(true, SDL_SCANCODE_W),
           MouseButton(true, 1, 1, SDL_BUTTON_RIGHT), Finger(SDL_FINGERDOWN, 3, 0.5F, 0.5F)});
    ASSERT_EQ(input.touchCount(), 2);
    // The loss of focus is the only event in this frame, so the releases below come from
    // DesktopInput itself.
    Frame({Focus(false)});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(ui.engine().applicationPaused());

    // The user may let go after focus returns. Those late releases must not appear as a second
    // button-up.
    Frame({Focus(true), MouseButton(false, 100, 200), Key(false, SDL_SCANCODE_W)});
    EXPECT_FALSE(input.GetMouseButtonUp(0)) << "releases of what was let go already are dropped";
    EXPECT_FALSE(ui.engine().applicationPaused());
    EXPECT_EQ(clicks.pauses, (std::vector<bool>{true, false}));
}

// A scripted run (a screenshot, the bot) lets go of the input but plays on: nobody would resume.
TEST_F(Desktop, AScriptedRunPlaysOnWhenTheWindowLosesFocus) {
    // A second DesktopInput on the same engine. The engine is stepped directly because Frame would
    // go through the fixture's own one, which does pause.
    DesktopInput scripted{ui.engine(), FocusPause::No};
    scripted.Handle(Focus(false));
    ui.engine().Step(1.0 / 60.0);
    EXPECT_FALSE(ui.engine().applicationPaused());
}

// The real game, played with the mouse and the keyboard.
TEST(DesktopGame, TheMouseClicksReadyAndTheKeysDriveTheStreetsJoystick) {
    testing_support::GameRun game;
    // Written before Restart so that the restarted game finds the value already stored.
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    DesktopInput desktop(game.engine());
    const auto frame = [&](const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            desktop.Handle(event);
        }
        desktop.EndFrame();
        game.Frames(1);
    };

    const engine::Vector3 centre =
        game.Object("Canvas/Ready").GetComponent<engine::RectTransform>()->worldPosition();
    const int x = static_cast<int>(centre.x);
    // The rectangle's position counts up from the bottom, SDL's from the top.
    const int y = 1280 - static_cast<int>(centre.y);
    // Press and release go in separate frames, so the engine sees the button held before it is let
    // go.
    frame({MouseMotion(x, y), MouseButton(true, x, y)});
    frame({MouseButton(false, x, y)});
    ASSERT_TRUE(game.WaitForScene(2, 1.0)) << "the Ready button leads to the first street";

    auto* stick = game.engine().FindObjectOfType<engine::Joystick>();
    ASSERT_NE(stick, nullptr);
    // Right and up together would have length 1.414; scaled to length 1, each axis is 0.7071.
    frame({Key(true, SDL_SCANCODE_D), Key(true, SDL_SCANCODE_W)});
    EXPECT_NEAR(stick->Horizontal(), 0.7071F, 0.001F);
    EXPECT_NEAR(stick->Vertical(), 0.7071F, 0.001F);
    // D is still held from the frame before. With W released, +1 and -1 on the horizontal axis
    // leave zero.
    frame({Key(false, SDL_SCANCODE_W), Key(true, SDL_SCANCODE_LEFT)});
    EXPECT_EQ(stick->Direction(), Vector2::zero()) << "D and Left cancel out";
}

}  // namespace
