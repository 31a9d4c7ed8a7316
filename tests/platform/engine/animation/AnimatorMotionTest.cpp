/*
 * Checks what an Animator reports for whoever draws the pose: the motion to play, its speed, and
 * the weight of a cross-fade. The fixture writes a controller to a temporary folder, loads it into
 * a fresh engine and attaches it to one object. Tests set triggers and step the engine in
 * sixtieths of a second, so times can be worked out from frame counts.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

using engine::Animator;
using engine::AnimatorStateInfo;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Idle names no motion; Strolling and Fleeing name theirs. Fleeing plays at twice its speed.
constexpr const char* kController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Flee", "type": "Trigger"}],
    "states": [
        {"name": "Idle", "length": 2},
        {"name": "Strolling", "motion": "Walk"},
        {"name": "Fleeing", "motion": "Run", "speed": 2}],
    "transitions": [
        {"from": "Idle", "to": "Strolling", "conditions": [{"parameter": "Go"}], "duration": 0.5},
        {"from": "AnyState", "to": "Fleeing", "conditions": [{"parameter": "Flee"}]}]}})";

// Members are initialised in the order they are declared, and the order matters: the folder, then
// the files in it, then the engine that reads them, then the animator that needs a loaded
// controller.
class AnimatorMotions : public ::testing::Test {
protected:
    // Returns a bool merely so that the "written" member can run it as an initialiser ahead of the
    // engine.
    bool WriteAssets() const {
        engine::RegisterAnimationTypes();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/Mover.json", kController);
        return true;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    Animator& animator = [this]() -> Animator& {
        Animator& made = engine.CreateGameObject("Mover").AddComponent<Animator>();
        made.controller = engine.resources().LoadAsset<engine::AnimatorController>("Mover");
        return made;
    }();
};

TEST_F(AnimatorMotions, AStateNamesItsMotionOrIsItsOwn) {
    Frames(1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().motion, "Idle");
    animator.SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsMotion("Walk"));
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo().IsMotion("Strolling"));
}

// Speed is worked out when asked for: with no frame between, 2 * 0.25 gives 0.5 and 2 * 0 gives 0.
TEST_F(AnimatorMotions, PlaybackSpeedIsTheStatesTimesTheAnimators) {
    animator.SetTrigger("Flee");
    Frames(1);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().playbackSpeed, 2.0F);
    animator.speed = 0.25F;
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().playbackSpeed, 0.5F);
    animator.speed = 0.0F;
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().playbackSpeed, 0.0F);
}

TEST_F(AnimatorMotions, ACrossFadeRunsForItsDurationWhileTheLeftStateKeepsPlaying) {
    Frames(30);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetPreviousAnimatorStateInfo().motion, "") << "nothing fading";
    animator.SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.crossFadeWeight(), 0.0F) << "the fade starts with the transition";
    // 15 frames are 0.25 s, half of the 0.5 s fade.
    Frames(15);
    EXPECT_NEAR(animator.crossFadeWeight(), 0.5F, 1e-4F);
    const AnimatorStateInfo leaving = animator.GetPreviousAnimatorStateInfo();
    EXPECT_EQ(leaving.motion, "Idle");
    // Idle has played 30 + 1 + 15 = 46 frames, about 0.767 s of its 2 s length, so it did not stop
    // when the fade began.
    EXPECT_NEAR(leaving.normalizedTime, 46.0F / 60.0F / 2.0F, 1e-4F)
        << "the state left still plays";

    animator.speed = 0.0F;
    Frames(20);
    EXPECT_NEAR(animator.crossFadeWeight(), 0.5F, 1e-4F) << "a frozen animator holds its fade";
    animator.speed = 1.0F;
    // With the 15 frames before the freeze this makes 30, the full half second; had the 20 frozen
    // frames counted, the fade would have ended earlier.
    Frames(15);
    EXPECT_FLOAT_EQ(animator.crossFadeWeight(), 1.0F);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetPreviousAnimatorStateInfo().motion, "");
}

// The transition to Fleeing gives no duration, so it switches at once. Idle to Strolling does
// fade, which provides a running fade for the second Play to cut.
TEST_F(AnimatorMotions, TransitionsWithoutADurationAndPlayDoNotFade) {
    animator.SetTrigger("Flee");
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition());
    animator.Play("Idle");
    EXPECT_FALSE(animator.IsInTransition());
    animator.SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition());
    animator.Play("Fleeing");
    EXPECT_FALSE(animator.IsInTransition()) << "Play cuts the fade short";
}

}  // namespace
