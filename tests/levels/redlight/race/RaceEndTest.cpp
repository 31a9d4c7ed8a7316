#include <gtest/gtest.h>

#include "levels/common/AiCharacterState.h"
#include "levels/common/Ragdoll.h"
#include "tests/levels/redlight/race/RaceScene.h"

namespace race_test {
namespace {

using RaceEnd = Race;

TEST_F(RaceEnd, ReachingTheFinishOnRedWinsAndTheLightStaysRed) {
    MoveAi& runner = *AddRunners(1).front();
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    Seconds(1.0);
    race->LevelComplete();
    EXPECT_EQ(race->gameState, GameState::Completed);
    EXPECT_TRUE(player->lockMovement);
    const engine::Vector3 frozenAt = runner.transform().position();
    Seconds(4.9);
    EXPECT_FALSE(CompletedShown());
    EXPECT_EQ(player->animator->currentStateName(), "Dance");
    EXPECT_TRUE(RedShown()) << "the red phase does not turn green after a win";
    EXPECT_FALSE(GreenShown());
    EXPECT_FALSE(song->isPlaying());
    EXPECT_EQ(runner.characterState, AiCharacterState::Idle);
    EXPECT_EQ(runner.transform().position(), frozenAt);
    Seconds(0.2);
    EXPECT_TRUE(CompletedShown()) << "five seconds after the finish";
    EXPECT_EQ(race->gameState, GameState::Completed);
    EXPECT_FALSE(FailedShown());
}

// The song starts again one frame before the light turns green; a finish in that frame still
// ends the race on red.
TEST_F(RaceEnd, AFinishAsTheSongStartsAgainKeepsTheLightRed) {
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    ASSERT_TRUE(StepUntil([this] { return song->isPlaying(); }, 5.0));
    ASSERT_EQ(race->gameState, GameState::Paused);
    race->LevelComplete();
    Frames(2);
    EXPECT_EQ(race->gameState, GameState::Completed);
    EXPECT_TRUE(RedShown());
    EXPECT_FALSE(GreenShown());
}

// Once the race is over, reaching the finish changes nothing.
class LateFinish : public Race, public ::testing::WithParamInterface<GameState> {};

TEST_P(LateFinish, IsIgnored) {
    const GameState ended = GetParam();
    Tap();
    Seconds(1.0);
    if (ended == GameState::Completed) {
        race->LevelComplete();
    } else {
        race->LevelFailed();
    }
    Seconds(3.0);
    race->LevelComplete();
    EXPECT_EQ(race->gameState, ended);
    Seconds(2.1);
    EXPECT_EQ(CompletedShown(), ended == GameState::Completed);
    EXPECT_FALSE(race->IsInvoking("LevelCompletedPopup")) << "no second reward screen is due";
}

INSTANTIATE_TEST_SUITE_P(AfterTheEnd, LateFinish,
                         ::testing::Values(GameState::Completed, GameState::Failed));

// A shot player falls limp when it has a ragdoll and plays its death otherwise; either way the
// controls are gone and the failed screen follows five seconds later.
class ShotPlayer : public Race, public ::testing::WithParamInterface<bool> {};

TEST_P(ShotPlayer, FallsAndTheFailedScreenFollows) {
    const bool limp = GetParam();
    if (limp) {
        player->gameObject().AddComponent<Ragdoll>().animator = player->animator;
    }
    Tap();
    Seconds(1.0);
    race->LevelFailed();
    EXPECT_EQ(race->gameState, GameState::Failed);
    EXPECT_TRUE(player->lockMovement);
    Frames(1);
    if (limp) {
        EXPECT_FALSE(player->animator->enabled()) << "the ragdoll took over";
    } else {
        EXPECT_EQ(player->animator->currentStateName(), "Dead");
    }
    Seconds(4.9);
    EXPECT_FALSE(FailedShown());
    Seconds(0.2);
    EXPECT_TRUE(FailedShown());
    EXPECT_FALSE(CompletedShown());
}

INSTANTIATE_TEST_SUITE_P(WithRagdoll, ShotPlayer, ::testing::Bool());

}  // namespace
}  // namespace race_test
