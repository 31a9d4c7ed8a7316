/*
 * Runs a HingeMotion in a real engine and watches the angle it reaches as time is stepped. The
 * fixture writes a door controller to a temporary folder, puts an Animator on a parent object and
 * the hinge on its child. A test then sets triggers on the Animator, steps frames through Swing,
 * and reads the hinge's angle and local rotation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/HingeMotion.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

using engine::HingeMotion;
using engine::Quaternion;

namespace {

// Sixty steps make one second, so Swing(60) covers a whole second of motion.
constexpr double kFrame = 1.0 / 60.0;

// The open state is not called "Open"; its motion is.
constexpr const char* kDoorController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "DoorOpen", "type": "Trigger"}, {"name": "DoorClose", "type": "Trigger"}],
    "states": [{"name": "Closed"}, {"name": "Swung", "motion": "Open"}],
    "transitions": [
        {"from": "Closed", "to": "Swung", "conditions": [{"parameter": "DoorOpen"}]},
        {"from": "Swung", "to": "Closed", "conditions": [{"parameter": "DoorClose"}]}]}})";

// A door with its Animator on the frame and the hinge on a child, already turned 30 degrees
// in its frame.
class HingeMotions : public ::testing::Test {
protected:
    // Returns a value just so that it can initialise a member, which places the writing between
    // the folder's creation and the engine's.
    bool WriteAssets() const {
        engine::RegisterAnimationTypes();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/Door.json", kDoorController);
        return true;
    }

    // The controller is loaded by its name under resources, without folder or extension, so "Door"
    // must match the file that WriteAssets wrote.
    engine::Animator& MakeFrame() {
        auto& made = engine.CreateGameObject("Door").AddComponent<engine::Animator>();
        made.controller = engine.resources().LoadAsset<engine::AnimatorController>("Door");
        return made;
    }

    // Uses animator, so it can run only once that member is set. The 30 degree rotation is in
    // place before the component is added, so the hinge finds it as its closed pose.
    HingeMotion& MakeHinge() {
        engine::GameObject& object = engine.CreateGameObject("Hinge", &animator.transform());
        object.transform().SetLocalRotation(kClosed);
        return object.AddComponent<HingeMotion>();
    }

    // Degrees turned in each frame.
    std::vector<float> Swing(int frames) {
        std::vector<float> steps;
        for (int i = 0; i < frames; ++i) {
            // The angle is read on both sides of the step, so an entry is the change within that
            // frame: positive while opening, zero at rest.
            const float before = hinge.angle();
            engine.Step(kFrame);
            steps.push_back(hinge.angle() - before);
        }
        return steps;
    }

    static inline const Quaternion kClosed = Quaternion::Euler(0.0F, 30.0F, 0.0F);

    // Members are initialised in the order declared, and each needs the ones above it: files need
    // the folder, the engine its path, the animator the engine, the hinge the animator. Reordering
    // them would use members before they exist.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    engine::Animator& animator = MakeFrame();
    HingeMotion& hinge = MakeHinge();
};

TEST_F(HingeMotions, OpensEasingOutStopsAtItsAngleAndClosesAgain) {
    // Frames before any trigger show that the Closed state, which names no motion, leaves the
    // hinge at 0.
    Swing(5);
    EXPECT_EQ(hinge.angle(), 0.0F);
    animator.SetTrigger("DoorOpen");
    const std::vector<float> opening = Swing(60);
    // At 240 degrees a second, one frame of 1/60 second turns 4 degrees.
    EXPECT_NEAR(opening[1], 4.0F, 1e-3F) << "240 degrees a second at first";
    EXPECT_EQ(hinge.angle(), 100.0F) << "exactly open after a second";
    float lastStep = 0.0F;
    for (float step : opening) {
        EXPECT_GE(step, 0.0F);
        // Steps after the door has stopped are 0, so the last nonzero one is kept; otherwise the
        // check below would pass on a door at rest.
        lastStep = step > 0.0F ? step : lastStep;
    }
    EXPECT_LT(lastStep, opening[1] * 0.5F) << "slower at the end of the swing";
    // The swing is applied on top of the closed rotation, so the 30 degrees set at the start are
    // kept and not replaced.
    EXPECT_TRUE(hinge.transform().localRotation() ==
                kClosed * Quaternion::Euler(0.0F, 100.0F, 0.0F));
    Swing(30);
    EXPECT_EQ(hinge.angle(), 100.0F) << "and stays there";

    animator.SetTrigger("DoorClose");
    Swing(60);
    EXPECT_EQ(hinge.angle(), 0.0F);
    EXPECT_TRUE(hinge.transform().localRotation() == kClosed);
}

TEST_F(HingeMotions, AFrozenAnimatorHoldsTheDoorWhereItIs) {
    animator.SetTrigger("DoorOpen");
    Swing(10);
    // Ten frames in, the door is part way through its swing. The check that held is above 0 rules
    // out a door that never started.
    const float held = hinge.angle();
    animator.speed = 0.0F;
    Swing(30);
    EXPECT_EQ(hinge.angle(), held);
    EXPECT_GT(held, 0.0F);
}

TEST_F(HingeMotions, WithoutAnAnimatorItStaysAndSaysSoOnce) {
    // The capture begins before the component is added, so a message from any moment of its life
    // is counted. Ten frames must still give a single line, not one per frame.
    engine::LogCapture log;
    engine::GameObject& loose = engine.CreateGameObject("Shed");
    loose.transform().SetLocalRotation(kClosed);
    auto& shed = loose.AddComponent<HingeMotion>();
    Swing(10);
    EXPECT_EQ(shed.angle(), 0.0F);
    EXPECT_TRUE(loose.transform().localRotation() == kClosed);
    EXPECT_EQ(log.Lines().size(), 1U);
    EXPECT_TRUE(log.ContainsPart("HingeMotion on Shed: no Animator"));
}

}  // namespace
