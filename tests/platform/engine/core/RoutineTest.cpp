/*
 * Checks when coroutine routines resume and what ends them. A Runner component notes the frame
 * number at each step of its routines; the fixture builds one engine, object and Runner, and tests
 * start a routine, step a number of frames and look up where each step landed. Frames are 1/60 s
 * long, so a wait converts to frames as seconds times 60. Tests that check a step made right at
 * the start run one frame first, because frame 0 cannot be told from "never happened".
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

using engine::Engine;
using engine::GameObject;
using engine::Routine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records in which frame each step of its routines happened.
class Runner : public engine::Behaviour {
public:
    // Step name and frame number, in the order the steps happened; a name may occur more than
    // once.
    std::vector<std::pair<std::string, std::uint64_t>> steps;
    bool flag = false;

    // Lists the routines that can be started by name. Others, such as Forever, have to be passed
    // as a Routine object.
    static void Operations(engine::OperationTable& table) {
        table.Add("Countdown", &Runner::Countdown);
        table.Add("WaitFor", &Runner::WaitFor);
    }

    void Mark(const std::string& what) { steps.emplace_back(what, time().frameCount()); }
    // Gives the frame of the first step with that name, so later repeats are not seen, and 0 when
    // there is none.
    std::uint64_t FrameOf(const std::string& what) const {
        for (const auto& [step, frame] : steps) {
            if (step == what) {
                return frame;
            }
        }
        return 0;
    }

    Routine Seconds(double seconds) {
        Mark("begin");
        co_await engine::WaitForSeconds(seconds);
        Mark("end");
    }
    // Each wait is for a different point of the frame, so the marks show which phase resumed the
    // routine.
    Routine Frames() {
        co_await engine::NextFrame();
        Mark("next");
        co_await engine::EndOfFrame();
        Mark("end of frame");
        co_await engine::NextPhysicsStep();
        Mark("physics");
    }
    Routine Until() {
        co_await engine::WaitUntil([this] { return flag; });
        Mark("until");
    }
    Routine Inner() {
        Mark("inner begin");
        co_await engine::WaitForSeconds(0.1);
        Mark("inner end");
    }
    // The second Inner starts in the same frame in which the first one ends, so no frame is lost
    // between them.
    Routine Outer() {
        co_await Inner();
        Mark("after inner");
        co_await Inner();
        Mark("outer end");
    }
    Routine Forever() {
        for (;;) {
            co_await engine::NextFrame();
            Mark("tick");
        }
    }
    Routine Countdown() {
        co_await engine::WaitForSeconds(0.5);
        Mark("countdown");
    }
    Routine WaitFor(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        Mark("waited");
    }
    Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
};

class Routines : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    Engine engine;
    // Members are initialised in the order declared, and each of these uses the one before it, so
    // the order must stay.
    GameObject& object = engine.CreateGameObject("Runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(Routines, WaitForSecondsResumesInTheFrameTheTimeIsReached) {
    engine.Step(kFrame);
    runner.StartRoutine(runner.Seconds(0.5));
    EXPECT_EQ(runner.FrameOf("begin"), 1U) << "runs at once up to the first wait";
    // Thirty frames of 1/60 s make 0.5 s; started in frame 1, the routine ends in frame 31.
    Frames(30);
    EXPECT_EQ(runner.FrameOf("end"), 31U);
}

TEST_F(Routines, AZeroWaitStillWaitsOneFrame) {
    engine.Step(kFrame);
    runner.StartRoutine(runner.Seconds(0.0));
    EXPECT_EQ(runner.FrameOf("end"), 0U);
    engine.Step(kFrame);
    EXPECT_EQ(runner.FrameOf("end"), 2U);
}

TEST_F(Routines, FrameEndAndPhysicsWaits) {
    engine.Step(kFrame);
    runner.StartRoutine(runner.Frames());
    Frames(1);
    EXPECT_EQ(runner.FrameOf("next"), 2U);
    EXPECT_EQ(runner.FrameOf("end of frame"), 2U) << "the end of the same frame";
    // 1/60 s frames against 0.02 s steps: frame 3 has a step.
    Frames(1);
    EXPECT_EQ(runner.FrameOf("physics"), 3U);
}

TEST_F(Routines, WaitUntilChecksEachFrame) {
    runner.StartRoutine(runner.Until());
    Frames(3);
    EXPECT_EQ(runner.FrameOf("until"), 0U);
    runner.flag = true;
    Frames(1);
    EXPECT_EQ(runner.FrameOf("until"), 4U);
}

TEST_F(Routines, NestedRoutinesRunInsideTheirCaller) {
    engine.Step(kFrame);
    runner.StartRoutine(runner.Outer());
    // Each inner wait of 0.1 s takes 6 frames, so the outer routine moves on in frames 1 + 6 = 7
    // and 7 + 6 = 13.
    Frames(12);
    EXPECT_EQ(runner.FrameOf("inner begin"), 1U);
    EXPECT_EQ(runner.FrameOf("after inner"), 7U);
    EXPECT_EQ(runner.FrameOf("outer end"), 13U);
    EXPECT_EQ(engine.routines().Count(), 0U);
}

TEST_F(Routines, TimeScaleZeroFreezesWaits) {
    engine.Step(kFrame);
    runner.StartRoutine(runner.Seconds(0.1));
    engine.time().SetTimeScale(0.0F);
    // Frames are still counted while scaled time stands still: 1 + 100 frozen + 6 running gives
    // frame 107.
    Frames(100);
    EXPECT_EQ(runner.FrameOf("end"), 0U);
    engine.time().SetTimeScale(1.0F);
    Frames(6);
    EXPECT_EQ(runner.FrameOf("end"), 107U);
}

TEST_F(Routines, DeactivatingOrDestroyingTheObjectStopsThem) {
    runner.StartRoutine(runner.Forever());
    runner.StartRoutine(runner.Outer());
    Frames(2);
    object.SetActive(false);
    EXPECT_EQ(engine.routines().Count(), 0U);
    // Activating the object again does not bring stopped routines back, so the next two frames add
    // no steps.
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(runner.steps.size(), 3U) << "two ticks and the inner begin; nothing after";

    engine::LogCapture log;
    object.SetActive(false);
    EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
    EXPECT_TRUE(log.ContainsPart("couldn't be started because Runner is inactive"));
    object.SetActive(true);

    runner.StartRoutine(runner.Forever());
    engine.Destroy(object);
    engine.Step(kFrame);
    EXPECT_EQ(engine.routines().Count(), 0U);
}

TEST_F(Routines, DisablingTheComponentDoesNotStopThem) {
    runner.StartRoutine(runner.Forever());
    // Routines depend on the object being active and not on the component being enabled, so both
    // frames still tick.
    runner.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(runner.steps.size(), 2U);
}

TEST_F(Routines, StoppedByHandleByNameOrAll) {
    auto forever = runner.StartRoutine(runner.Forever());
    runner.StartRoutine("Countdown");
    runner.StartRoutine("WaitFor", 0.25F);
    EXPECT_EQ(engine.routines().Count(), 3U);

    runner.StopRoutine(forever);
    EXPECT_FALSE(engine.routines().IsRunning(forever));
    runner.StopRoutine("Countdown");
    EXPECT_EQ(engine.routines().Count(), 1U);
    // 0.25 s is 15 frames, counted from frame 0 because nothing was stepped before the start; the
    // sixteenth shows that it was enough.
    Frames(16);
    EXPECT_EQ(runner.FrameOf("waited"), 15U);
    runner.StartRoutine(runner.Forever());
    runner.StopAllRoutines();
    EXPECT_EQ(engine.routines().Count(), 0U);

    engine::LogCapture log;
    EXPECT_FALSE(runner.StartRoutine("Missing"));
    EXPECT_TRUE(log.ContainsPart("Runner has no routine of that name"));
}

TEST_F(Routines, ARoutineMayStopItself) {
    struct SelfStopper : engine::Behaviour {
        int after = 0;
        Routine Run() {
            co_await engine::NextFrame();
            // This stops the routine while its own code is running. A coroutine may only be
            // destroyed while suspended, so the stop has to take effect at the next wait, and the
            // second increment is never reached.
            gameObject().SetActive(false);
            ++after;
            co_await engine::NextFrame();
            ++after;
        }
    };
    auto& stopper = engine.CreateGameObject("Stopper").AddComponent<SelfStopper>();
    stopper.StartRoutine(stopper.Run());
    Frames(3);
    EXPECT_EQ(stopper.after, 1) << "runs to its next wait, then ends";
    EXPECT_EQ(engine.routines().Count(), 0U);
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithALogLine) {
    engine::LogCapture log;
    runner.StartRoutine("Countdown");
    runner.StartRoutine(runner.Throws());
    // The throwing routine fails in the first frame. Countdown needs 30 frames, so it is the one
    // still counted.
    Frames(2);
    EXPECT_TRUE(log.ContainsPart("boom"));
    EXPECT_EQ(engine.routines().Count(), 1U);
}

// The handle tells how each routine ended, after its task is gone too.
TEST_F(Routines, TheHandleTellsHowTheRoutineEnded) {
    // Four routines with four endings: one finishes after 6 frames, one is stopped through its
    // handle, one throws, and one runs until its object is deactivated. Being stopped by hand and
    // by the object give the same state.
    const engine::RoutineHandle done = runner.StartRoutine(runner.Seconds(0.1));
    const engine::RoutineHandle stopped = runner.StartRoutine(runner.Forever());
    const engine::RoutineHandle failed = runner.StartRoutine(runner.Throws());
    const engine::RoutineHandle withItsObject = runner.StartRoutine(runner.Forever());
    EXPECT_EQ(done.state(), engine::RoutineState::Running);

    runner.StopRoutine(stopped);
    engine::LogCapture log;
    Frames(10);
    object.SetActive(false);
    Frames(1);

    EXPECT_EQ(done.state(), engine::RoutineState::Finished);
    EXPECT_EQ(stopped.state(), engine::RoutineState::Stopped);
    EXPECT_EQ(failed.state(), engine::RoutineState::Failed);
    EXPECT_EQ(withItsObject.state(), engine::RoutineState::Stopped);
    EXPECT_EQ(engine.routines().Count(), 0U);
}

}  // namespace
