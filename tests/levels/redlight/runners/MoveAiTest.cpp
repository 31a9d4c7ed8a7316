/*
 * Drives a single crowd runner through its animation requests and checks movement, animator state,
 * shadow and name label after each. The fixture loads a race with one runner and keeps pointers to
 * it and its animator; nobody starts the race, so the runner acts on what the test asks of it.
 * Tests set speed or target first, call SetAnimation, then advance the scene and compare. A
 * derived fixture swaps in the template with a ragdoll, whose death takes another path.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "levels/redlight/runners/MoveAi.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/TextMesh.h"
#include "tests/levels/redlight/runners/RaceScene.h"

namespace {

using race_scene::Options;
using race_scene::RaceScene;

// One runner of the crowd, with the animator the level gives it.
class OneRunner : public ::testing::Test {
protected:
    explicit OneRunner(Options options = {.aiCount = 1, .placements = 1}) : scene(options) {}

    // The runner exists only after Load has spawned it, so the pointers are taken afterwards. They
    // are borrowed from the scene and must not outlive it.
    void SetUp() override {
        scene.Load();
        runner = &scene.Runner(0);
        animator = &RaceScene::AnimatorOf(*runner);
    }

    RaceScene scene;
    MoveAi* runner = nullptr;
    engine::Animator* animator = nullptr;
};

struct RunCycle {
    float movementSpeed;
    float runMagnitude;
};

void PrintTo(const RunCycle& cycle, std::ostream* out) {
    *out << "speed " << cycle.movementSpeed;
}

class RunMagnitude : public OneRunner, public ::testing::WithParamInterface<RunCycle> {};

// The speed is set before the request, and the parameter is read back without stepping a frame, so
// SetAnimation itself must have written it.
TEST_P(RunMagnitude, FollowsTheRunnersSpeed) {
    runner->movementSpeed = GetParam().movementSpeed;
    runner->SetAnimation(AnimType::Walk);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunMagnitude"), GetParam().runMagnitude);
}

// The two faster rows are speed minus one: 4 gives 3 and 2.5 gives 1.5. For 0.7 that would be
// negative, and the expected value is a small positive 0.01.
INSTANTIATE_TEST_SUITE_P(Speeds, RunMagnitude,
                         ::testing::Values(RunCycle{0.7F, 0.01F}, RunCycle{4.0F, 3.0F},
                                           RunCycle{2.5F, 1.5F}));

TEST_F(OneRunner, RunsStraightToItsTargetFacingItAndStopsThere) {
    runner->movementSpeed = 3.0F;
    // The offset is about 7.07 long, so at speed 3 the runner is still on its way after one second
    // and would have covered 9 after three. On the ground the offset is (3, 4) with length 5,
    // which gives the facing of 0.6 and 0.8; the height of 5 affects the path but not the facing.
    runner->target = runner->transform().position() + engine::Vector3{3.0F, 5.0F, 4.0F};
    const engine::Vector3 start = runner->transform().position();
    runner->SetAnimation(AnimType::Walk);
    scene.Seconds(1.0);

    const engine::Vector3 way = runner->target - start;
    const engine::Vector3 expected = start + way.normalized() * 3.0F;
    EXPECT_NEAR(engine::Vector3::Distance(runner->transform().position(), expected), 0.0F, 1e-3F);
    const engine::Vector3 facing = runner->transform().forward();
    EXPECT_NEAR(facing.x, 0.6F, 1e-4F) << "looks along the ground towards the target";
    EXPECT_NEAR(facing.y, 0.0F, 1e-4F);
    EXPECT_NEAR(facing.z, 0.8F, 1e-4F);

    scene.Seconds(2.0);
    EXPECT_EQ(runner->transform().position(), runner->target) << "no overshoot";
    EXPECT_NEAR(runner->transform().forward().z, 0.8F, 1e-4F) << "keeps facing on the spot";
}

TEST_F(OneRunner, FreezesMidStrideOnRedAndRunsOnFromThatPoseOnGreen) {
    runner->movementSpeed = 2.0F;
    runner->SetAnimation(AnimType::Walk);
    scene.Seconds(0.5);
    ASSERT_EQ(animator->currentStateName(), "Running");

    runner->SetAnimation(AnimType::Idle);
    // Position and time are taken after the request but before any frame, so even one frame of
    // drift while frozen would show.
    const engine::Vector3 frozenAt = runner->transform().position();
    const float frozenTime = animator->timeInState();
    scene.Seconds(1.0);
    EXPECT_EQ(runner->characterState, AiCharacterState::Idle);
    EXPECT_EQ(runner->transform().position(), frozenAt);
    EXPECT_FLOAT_EQ(animator->speed, 0.0F);
    EXPECT_EQ(animator->currentStateName(), "Running") << "held like a statue";
    EXPECT_FLOAT_EQ(animator->timeInState(), frozenTime);

    runner->SetAnimation(AnimType::Walk);
    scene.Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Running");
    EXPECT_GT(animator->timeInState(), frozenTime) << "the same stride goes on";
    EXPECT_NE(runner->transform().position(), frozenAt);
}

TEST_F(OneRunner, DancesOnceOverTheStopLine) {
    // Walking, freezing and walking again fires several animator triggers before the stop. One
    // left unconsumed could pull the animator out of the dance, which the state check a second
    // later would catch.
    runner->SetAnimation(AnimType::Walk);
    scene.Seconds(0.3);
    runner->SetAnimation(AnimType::Idle);
    scene.Seconds(0.3);
    runner->SetAnimation(AnimType::Walk);
    scene.Seconds(0.3);

    engine::LogCapture log;
    runner->SetAnimation(AnimType::Stop);
    EXPECT_TRUE(log.Contains("SetAnimation Stop"));
    const engine::Vector3 stoppedAt = runner->transform().position();
    scene.Seconds(1.0);
    EXPECT_EQ(runner->characterState, AiCharacterState::Stop);
    EXPECT_EQ(animator->currentStateName(), "Dancing") << "no earlier request pulls it back";
    EXPECT_EQ(runner->transform().position(), stoppedAt);
}

TEST_F(OneRunner, ShotOnRedItDiesWithItsNameMarkedForAMoment) {
    runner->SetAnimation(AnimType::Walk);
    scene.Seconds(0.3);
    runner->SetAnimation(AnimType::Idle);
    scene.Seconds(0.3);

    runner->SetAnimation(AnimType::Death);
    EXPECT_FALSE(runner->shadow->activeSelf());
    EXPECT_EQ(runner->characterState, AiCharacterState::Stop);
    // The freeze had set the animator's speed to 0; without putting it back to 1 the death could
    // not play.
    EXPECT_FLOAT_EQ(animator->speed, 1.0F);
    ASSERT_NE(runner->playerTitle, nullptr);
    EXPECT_EQ(runner->playerTitle->text, "Eliminated\n002");
    EXPECT_EQ(runner->playerTitle->color, engine::Color::red());

    // The checks at 1.1 s and 1.3 s bracket the label's removal, after which the runner's own
    // reference reads as null.
    scene.Seconds(1.1);
    EXPECT_NE(runner->playerTitle, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Dying");
    scene.Seconds(0.2);
    EXPECT_EQ(runner->playerTitle, nullptr) << "the label goes 1.2 s after the shot";
    EXPECT_EQ(animator->currentStateName(), "Dying");
}

class FallingRunner : public OneRunner {
protected:
    FallingRunner() : OneRunner({.aiCount = 1, .placements = 1, .templates = {"Faller"}}) {}
};

// This death leaves the character state at Idle, not Stop as for a walker, so Stop cannot be used
// to tell whether a faller was shot. Two seconds is well past the 1.2 s at which a walker's label
// goes, and here the label is still present and empty.
TEST_F(FallingRunner, ShotItFallsLimpWithoutALabel) {
    runner->SetAnimation(AnimType::Death);
    EXPECT_FALSE(runner->shadow->activeSelf());
    EXPECT_FALSE(animator->enabled()) << "the ragdoll has taken the body";
    EXPECT_EQ(runner->characterState, AiCharacterState::Idle);
    scene.Seconds(2.0);
    ASSERT_NE(runner->playerTitle, nullptr);
    EXPECT_EQ(runner->playerTitle->text, "");
}

}  // namespace
