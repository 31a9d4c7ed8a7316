/*
 * Feeds injected pointer, key and touch events to the input system and checks what game code reads
 * from Input in each frame. Events wait in a queue until the next engine step; those that would
 * hide a press or release of the same button or finger stay queued for later steps, and events
 * behind them wait too. A behaviour in the scene records the flags it sees in its Update, giving
 * one entry per step, so tests can compare whole sequences. Touches, axes and positions are read
 * directly after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "tests/platform/engine/ui/SceneData.h"

using engine::Engine;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using scene_data::Near;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What game code sees of the pointer and the space key in each Update: D(own), H(eld), U(p).
class FrameLog : public engine::Behaviour {
public:
    // One entry per Update in frame order; an empty string stands for a frame with no flag set.
    std::vector<std::string> pointer;
    std::vector<std::string> space;

    void Update() override {
        pointer.push_back(Flags(Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                                Input::GetMouseButtonUp(0)));
        space.push_back(Flags(Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
                              Input::GetKeyUp(KeyCode::Space)));
    }

private:
    // Joins the set flags in the order D, H, U. The first frame of a press reads "DH", because the
    // button is also held by then, and a release frame reads "U" alone.
    static std::string Flags(bool down, bool held, bool up) {
        return std::string(down ? "D" : "") + (held ? "H" : "") + (up ? "U" : "");
    }
};

class InputFrames : public ::testing::Test {
protected:
    // The step length matters for the smoothed axes, which move by elapsed time; the other tests
    // use the default.
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.Step(seconds);
        }
    }
    void Frame() { Frames(1); }

    using Log = std::vector<std::string>;

    // Must come before the two references, which are initialised from it.
    Engine engine;
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    // Added before any step, so entry 0 belongs to the first frame a test runs.
    FrameLog& log = engine.CreateGameObject("Log").AddComponent<FrameLog>();
};

TEST_F(InputFrames, APressIsDownForExactlyOneFrameAndUpForExactlyOne) {
    Frame();
    input.PressPointer({100, 200});
    EXPECT_FALSE(input.GetMouseButton(0)) << "injected events wait for the next frame";
    Frames(3);
    input.MovePointer({110, 230});
    Frame();
    input.ReleasePointer();
    Frames(2);
    // Seven steps, seven entries: idle, press, two held frames, the move, the release, idle again.
    EXPECT_EQ(log.pointer, (Log{"", "DH", "H", "H", "H", "U", ""}));
    EXPECT_TRUE(Near(Input::mousePosition(), {110, 230, 0}, 0));
}

TEST_F(InputFrames, APressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    input.PressPointer({10, 10});
    input.ReleasePointer();
    input.PressPointer({20, 20});
    input.ReleasePointer();
    input.PressKey(KeyCode::Space);
    Frames(5);
    // Press and release of one button never share a frame here, so four queued pointer events take
    // four frames and the fifth is idle.
    EXPECT_EQ(log.pointer, (Log{"DH", "U", "DH", "U", ""}));
    EXPECT_EQ(log.space, (Log{"", "", "", "DH", "H"}))
        << "the key press waits behind the last release, then goes in with it";
}

TEST_F(InputFrames, KeysAreDownHeldAndUpInTheirFrames) {
    input.PressKey(KeyCode::Space);
    Frame();
    input.PressKey(KeyCode::Space);
    Frame();
    input.ReleaseKey(KeyCode::Space);
    Frames(2);
    EXPECT_EQ(log.space, (Log{"DH", "H", "U", ""})) << "a repeated press changes nothing";
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputFrames, ThePrimaryTouchIsThePointer) {
    struct Expected {
        int fingerId;
        TouchPhase phase;
    };
    std::vector<std::vector<Expected>> seen;
    // Steps one frame and copies the touches straight away, because the next step changes their
    // phases.
    const auto record = [&] {
        Frame();
        std::vector<Expected> touches;
        for (int i = 0; i < Input::touchCount(); ++i) {
            touches.push_back({Input::GetTouch(i).fingerId, Input::GetTouch(i).phase});
        }
        seen.push_back(touches);
    };

    input.BeginTouch(4, {100, 100});
    record();
    // Events of different fingers can share a frame: finger 7 begins in the same step in which
    // finger 4 moves.
    input.BeginTouch(7, {500, 500});
    input.MoveTouch(4, {130, 140});
    record();
    // The delta is the movement since the previous frame: (130, 140) minus (100, 100).
    EXPECT_TRUE(Near(Input::GetTouch(0).deltaPosition, {30, 40}, 0));
    EXPECT_TRUE(Near(Input::mousePosition(), {130, 140, 0}, 0)) << "the first finger leads";
    record();
    input.EndTouch(4);
    record();
    record();
    input.EndTouch(7);
    record();
    record();

    // Turns a recorded frame into text such as "4:1 7:0 ", so one comparison covers finger ids,
    // phases and order.
    const auto phases = [&](std::size_t frame) {
        std::string text;
        for (const Expected& touch : seen[frame]) {
            text += std::to_string(touch.fingerId) + ":" +
                    std::to_string(static_cast<int>(touch.phase)) + " ";
        }
        return text;
    };
    // Began 0, Moved 1, Stationary 2, Ended 3.
    EXPECT_EQ(phases(0), "4:0 ");
    EXPECT_EQ(phases(1), "4:1 7:0 ");
    EXPECT_EQ(phases(2), "4:2 7:2 ");
    EXPECT_EQ(phases(3), "4:3 7:2 ");
    // An ended touch is still listed in the frame that reports its end and is gone in the next
    // one.
    EXPECT_EQ(phases(4), "7:2 ");
    EXPECT_EQ(phases(5), "7:3 ");
    EXPECT_EQ(phases(6), "");
    EXPECT_EQ(log.pointer, (Log{"DH", "H", "H", "U", "", "", ""}))
        << "a second finger does not take the pointer over";
}

TEST_F(InputFrames, AFingerLiftedAndTouchedAgainBetweenFramesTakesTwoFrames) {
    input.BeginTouch(1, {5, 5});
    Frame();
    input.EndTouch(1);
    // Reuses the finger id while its end is still queued. Applying both at once would hide the
    // end, so the new touch begins one frame later.
    input.BeginTouch(1, {9, 9});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(log.pointer, (Log{"DH", "U", "DH"}));
}

TEST_F(InputFrames, RawAxesFollowWasdAndTheArrows) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    // Opposite keys cancel, so A with RightArrow gives 0, and two keys for the same direction
    // count once, so W with UpArrow gives 1 and not 2.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::W, KeyCode::UpArrow}, 0, 1},
        {{KeyCode::S, KeyCode::D}, 1, -1},
        {{KeyCode::DownArrow}, 0, -1},
    };
    for (const Case& each : cases) {
        for (KeyCode key : each.held) {
            input.PressKey(key);
        }
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), each.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), each.vertical);
        for (KeyCode key : each.held) {
            input.ReleaseKey(key);
        }
        // Lets the releases take effect, so that the next case starts with no key held.
        Frame();
    }
}

TEST_F(InputFrames, SmoothedAxesEaseInOutAndSnapThroughZeroOnReversal) {
    input.PressKey(KeyCode::D);
    std::vector<float> values;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // A frame of 0.1 seconds moves the axis by 0.3, large enough to see each stage in a
            // few frames.
            Frames(1, 0.1);
            values.push_back(Input::GetAxis("Horizontal"));
        }
    };
    frames(4);
    input.ReleaseKey(KeyCode::D);
    frames(1);
    input.PressKey(KeyCode::A);
    frames(1);
    // D climbs in steps of 0.3 and stops at 1, and one frame without keys falls back to 0.7.
    // Pressing A first snaps 0.7 to 0 and then steps to -0.3; plain easing would give 0.4.
    const std::vector<float> expected = {0.3F, 0.6F, 0.9F, 1.0F, 0.7F, -0.3F};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_NEAR(values[i], expected[i], 1e-5F) << "frame " << i;
    }
}

TEST_F(InputFrames, BadCallsAreReportedAndChangeNothing) {
    engine::LogCapture lines;
    // An unknown button or key can be refused during the call, but whether finger 3 is down is
    // known only once the queue is applied, so the two finger events are queued and refused in the
    // step.
    input.PressPointer({1, 1}, 5);
    input.PressKey(static_cast<KeyCode>(999));
    input.MoveTouch(3, {1, 1});
    input.EndTouch(3);
    EXPECT_EQ(input.pendingEvents(), 2U) << "only the finger events need the frame to judge";
    Frame();
    EXPECT_EQ(lines.Lines().size(), 4U);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "no touch: a blank one";
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0F);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0F);
    // Two lines were added since the count of four: one for reading a touch that does not exist
    // and one for the first "Jump" read. The second read adds none.
    EXPECT_EQ(lines.Lines().size(), 6U) << "an unknown axis is reported once";
    EXPECT_EQ(log.pointer, (Log{""}));
}

// Uses no fixture, since the fixture would create an engine. The static reads then give idle
// values and log the reason.
TEST(InputWithoutEngine, ReadsAsIdle) {
    engine::LogCapture lines;
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(lines.ContainsPart("no engine"));
}

}  // namespace
