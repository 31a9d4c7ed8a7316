/*
 * Lets the race timer run out and follows the aftermath: the runners still in the holder's list
 * are shot, then the player, and the failed screen comes last. Each test shortens gameTimer before
 * the tap that starts the race, then steps until the state is Failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/levels/redlight/race/RaceScene.h"

namespace race_test {
namespace {

using TimeOut = Race;

TEST_F(TimeOut, ShootsEveryRunnerStillInPlayFrontFirstThenThePlayer) {
    const std::vector<MoveAi*> runners = AddRunners(4);
    lights->gameTimer = 1.0F;
    Tap();
    // This one has crossed the finish line.
    Holder().RemoveCharacterFromList(runners[1]->gameObject());
    ASSERT_TRUE(StepUntilState(GameState::Failed, 2.0));
    const double timedOut = engine->time().time();

    // The condition below doubles as a recorder. It runs once per frame and notes a runner the
    // first time it is missing from the holder's list, skipping runners[1], which the test removed
    // by hand.
    std::vector<const MoveAi*> order;
    std::vector<double> shotAt;
    double playerShotAt = -1.0;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const MoveAi* runner : runners) {
                if (runner != runners[1] && !InPlay(*runner) &&
                    std::find(order.begin(), order.end(), runner) == order.end()) {
                    order.push_back(runner);
                    shotAt.push_back(engine->time().time());
                }
            }
            // The failed screen is scheduled when the player is shot, so the pending call marks
            // that moment.
            if (race->IsInvoking("LevelFailedPopup")) {
                playerShotAt = engine->time().time();
            }
            return playerShotAt >= 0.0;
        },
        3.0));
    EXPECT_EQ(order, (std::vector<const MoveAi*>{runners[0], runners[2], runners[3]}));
    ASSERT_EQ(shotAt.size(), 3U);
    EXPECT_GE(shotAt[0] - timedOut, 0.5);
    EXPECT_GE(shotAt[1] - shotAt[0], 0.1);
    EXPECT_GE(shotAt[2] - shotAt[1], 0.1);
    EXPECT_GE(playerShotAt - shotAt[2], 0.1) << "the player last";
    EXPECT_TRUE(PlayerBeam().enabled());
    EXPECT_TRUE(RedShown());
    EXPECT_FALSE(song->isPlaying());

    Seconds(1.0);
    EXPECT_TRUE(Dead(*runners[0]));
    EXPECT_TRUE(Dead(*runners[2]));
    EXPECT_TRUE(Dead(*runners[3]));
    EXPECT_FALSE(Dead(*runners[1])) << "safe past the finish";
    // 1.0 s and 3.8 s are 64 and 243 frames, just short of five seconds; the 13 frames of the next
    // 0.2 s make exactly 320, which is five.
    Seconds(3.8);
    EXPECT_FALSE(FailedShown());
    Seconds(0.2);
    EXPECT_TRUE(FailedShown()) << "five seconds after the player's shot";
}

TEST_F(TimeOut, WithNobodyLeftShootsThePlayerAfterHalfASecond) {
    lights->gameTimer = 1.0F;
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Failed, 2.0));
    const double timedOut = engine->time().time();
    ASSERT_TRUE(StepUntil([this] { return race->IsInvoking("LevelFailedPopup"); }, 2.0));
    // The tolerance is two frames, about 0.03 s.
    EXPECT_NEAR(engine->time().time() - timedOut, 0.5, 2.0 * kFrame);
    EXPECT_TRUE(PlayerBeam().enabled());
    EXPECT_EQ(DollPose(), "Watching") << "the time-out is a red light too";
}

TEST_F(TimeOut, DuringARedLightKeepsTheLightRed) {
    const std::vector<MoveAi*> runners = AddRunners(5);
    // Lasting one second longer than the song puts the time-out inside the first red phase, which
    // the wait for Paused confirms.
    lights->gameTimer = SongLength() + 1.0F;
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    ASSERT_TRUE(StepUntilState(GameState::Failed, 2.0));
    Seconds(6.0);
    EXPECT_EQ(race->gameState, GameState::Failed) << "the red phase does not resume the race";
    EXPECT_TRUE(RedShown());
    EXPECT_FALSE(GreenShown());
    EXPECT_FALSE(song->isPlaying());
    EXPECT_TRUE(Holder().aiCharacters.empty());
    for (const MoveAi* runner : runners) {
        EXPECT_TRUE(Dead(*runner)) << runner->name();
    }
    EXPECT_TRUE(FailedShown());
}

}  // namespace
}  // namespace race_test
