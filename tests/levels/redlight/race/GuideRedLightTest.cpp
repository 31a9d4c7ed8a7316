/*
 * Checks the start of the race: nothing runs until the first tap or Enter, that start sets off the
 * song, the countdown, the green phase and the runners together, and a later tap changes none of
 * it. Runners are added before the tap, so their change from Idle to Move can be seen.
 */
#include <gtest/gtest.h>

#include "levels/common/AiCharacterState.h"
#include "tests/levels/redlight/race/RaceScene.h"

namespace race_test {
namespace {

using RaceStart = Race;

TEST_F(RaceStart, NothingRunsBeforeTheFirstTap) {
    const std::vector<MoveAi*> runners = AddRunners(2);
    Seconds(3.0);
    EXPECT_EQ(race->gameState, GameState::Init);
    EXPECT_FALSE(lights->gamestart);
    EXPECT_FLOAT_EQ(lights->gameTimer, 60.0F);
    EXPECT_EQ(Countdown(), "--:--") << "the countdown is not written before the race";
    EXPECT_FALSE(song->isPlaying());
    EXPECT_TRUE(GreenShown());
    EXPECT_FALSE(screens().guide->activeSelf());
    for (const MoveAi* runner : runners) {
        EXPECT_EQ(runner->characterState, AiCharacterState::Idle);
    }
}

TEST_F(RaceStart, TheFirstTapStartsTheRaceAndTakesTheOverlayAway) {
    const std::vector<MoveAi*> runners = AddRunners(2);
    Tap();
    EXPECT_EQ(engine->Find("Canvas/Tap To Start"), nullptr);
    EXPECT_EQ(race->gameState, GameState::Play);
    EXPECT_TRUE(lights->gamestart);
    // The first green phase is set to the length of the song.
    EXPECT_FLOAT_EQ(lights->timerStop, SongLength());
    EXPECT_TRUE(song->isPlaying());
    EXPECT_TRUE(GreenShown());
    EXPECT_FALSE(RedShown());
    EXPECT_TRUE(screens().guide->activeSelf()) << "the hint panel comes up";
    for (const MoveAi* runner : runners) {
        EXPECT_EQ(runner->characterState, AiCharacterState::Move);
    }
}

// Nobody wins before the start: a key held under "Tap to start" moves no one; Enter starts.
TEST_F(RaceStart, TheKeysMoveNoOneBeforeTheStartAndEnterStartsIt) {
    const engine::Vector3 start = player->transform().position();
    input().PressKey(engine::KeyCode::W);
    Seconds(2.0);
    // A small tolerance instead of equality, so settling by a hair doesn't count as running.
    EXPECT_LT(engine::Vector3::Distance(player->transform().position(), start), 0.01F);
    EXPECT_EQ(race->gameState, GameState::Init);

    input().PressKey(engine::KeyCode::Return);
    Frames(1);
    // Enter is let go, but W stays down from before the start; that same held key has to carry the
    // player forward below.
    input().ReleaseKey(engine::KeyCode::Return);
    EXPECT_EQ(race->gameState, GameState::Play);
    EXPECT_EQ(engine->Find("Canvas/Tap To Start"), nullptr);
    Seconds(1.0);
    EXPECT_GT(player->transform().position().z, start.z + 0.5F) << "and then the keys run";
}

TEST_F(RaceStart, ALaterTapDoesNotStartTheRaceAgain) {
    Tap();
    Seconds(2.0);
    // Two seconds in, the song and the green timer stand near 2 s and the countdown near 58 s. A
    // restart would throw them back to about 0 and 60, well outside the limits below, which leave
    // a tenth of a second for frame steps.
    Tap();
    EXPECT_GT(song->time(), 1.9F) << "the song was not started over";
    EXPECT_LT(lights->gameTimer, 58.1F) << "nor the countdown";
    EXPECT_GT(lights->timer, 1.9F) << "nor the green phase";
}

}  // namespace
}  // namespace race_test
