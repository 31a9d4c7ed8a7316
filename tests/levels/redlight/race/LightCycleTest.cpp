#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/common/AiCharacterState.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Random.h"
#include "tests/levels/redlight/race/RaceScene.h"

namespace race_test {
namespace {

using engine::RandomSource;

// Each green phase lasts the song at the pitch it is played at, except the first, which lasts
// the clip's own length whatever pitch the level gives the song.
class GreenPhases : public Race, public ::testing::WithParamInterface<float> {};

TEST_P(GreenPhases, LastTheSongAtItsRisingPitch) {
    const float levelPitch = GetParam();
    song->pitch = levelPitch;
    Tap();
    const float length = SongLength();
    const float expected[] = {length, length / (levelPitch + 0.2F), length / (levelPitch + 0.4F)};
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE(testing::Message() << "green phase " << phase);
        ASSERT_EQ(race->gameState, GameState::Play);
        const double start = engine->time().time();
        ASSERT_TRUE(StepUntilState(GameState::Paused));
        EXPECT_NEAR(engine->time().time() - start, expected[phase], 1.5 * kFrame);
        ASSERT_TRUE(StepUntilState(GameState::Play));
    }
    EXPECT_NEAR(song->pitch, levelPitch + 0.6F, 1e-5F) << "never reset or capped";
}

INSTANTIATE_TEST_SUITE_P(LevelPitch, GreenPhases, ::testing::Values(1.0F, 2.0F));

using RedLight = Race;

// What a player watching the doll needs: she turns and the light flashes a moment before red.
// When red comes is unchanged (see GreenPhases).
TEST_F(RedLight, IsForeshadowedByTheDollAndAFlashingLightWithoutComingSooner) {
    Tap();
    ASSERT_TRUE(StepUntil([this] { return lights->timer > lights->timerStop - 0.7F; }, 30.0));
    EXPECT_EQ(race->gameState, GameState::Play);
    EXPECT_EQ(DollPose(), "Watching") << "she has started to turn";
    bool flashed = false;
    while (race->gameState == GameState::Play && lights->timer <= lights->timerStop) {
        flashed = flashed || RedShown();
        Frames(1);
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(race->gameState, GameState::Paused) << "red when the green phase is over";
}

TEST_F(RedLight, FreezesTheRunnersAndTurnsTheDollsHeadUntilTheSongStartsAgain) {
    MoveAi& runner = *AddRunners(1).front();
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    EXPECT_TRUE(RedShown());
    EXPECT_FALSE(GreenShown());
    EXPECT_EQ(lights->dollHead->transform().localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(runner.characterState, AiCharacterState::Idle);
    EXPECT_FLOAT_EQ(runner.animator->speed, 0.0F) << "held mid-stride";
    const engine::Vector3 frozenAt = runner.transform().position();
    Frames(1);
    EXPECT_FALSE(song->isPlaying());

    Seconds(3.0);
    EXPECT_EQ(race->gameState, GameState::Paused);
    EXPECT_EQ(runner.transform().position(), frozenAt);
    EXPECT_FALSE(Dead(runner)) << "the last runner is never shot on red";

    ASSERT_TRUE(StepUntilState(GameState::Play, 2.0));
    EXPECT_TRUE(GreenShown());
    EXPECT_FALSE(RedShown());
    EXPECT_TRUE(song->isPlaying());
    EXPECT_LT(song->time(), 0.1F) << "from the beginning";
    EXPECT_EQ(runner.characterState, AiCharacterState::Move);
    Seconds(0.5);
    EXPECT_GT(runner.transform().position().z, frozenAt.z + 0.5F);
}

// Every red light draws one to three victims at random, but leaves the last runner standing. The
// draw is the first thing in the race to take a random number once the light is red, so the
// source as it was just before tells what was drawn.
class RedLightShots : public Race, public ::testing::WithParamInterface<int> {
protected:
    // Steps until the race draws a random number; the source as it was before that frame.
    RandomSource StepUntilDraw() {
        for (int i = 0; i < static_cast<int>(5.0 / kFrame); ++i) {
            const RandomSource before = engine::Random::Source();
            Frames(1);
            RandomSource probe = before;
            RandomSource now = engine::Random::Source();
            if (probe.NextUInt() != now.NextUInt()) {
                return before;
            }
        }
        ADD_FAILURE() << "nothing was drawn during the red light";
        return engine::Random::Source();
    }
};

TEST_P(RedLightShots, ShootAsManyAsDrawnButNeverTheLastRunner) {
    const int runners = GetParam();
    lights->gameTimer = 1000.0F;
    Tap();
    std::set<int> draws;
    for (int phase = 0; phase < 12 && draws.size() < 3; ++phase) {
        SCOPED_TRACE(testing::Message() << "red light " << phase);
        const int missing = runners - static_cast<int>(Holder().aiCharacters.size());
        AddRunners(missing);
        std::vector<MoveAi*> inPlay(Holder().aiCharacters.size());
        for (std::size_t i = 0; i < inPlay.size(); ++i) {
            inPlay[i] = Holder().aiCharacters[i].get();
        }
        ASSERT_TRUE(StepUntilState(GameState::Paused));
        RandomSource draw = StepUntilDraw();
        const int victims = draw.Range(1, 4);
        draws.insert(victims);
        ASSERT_TRUE(StepUntilState(GameState::Play));

        const int shot = runners - static_cast<int>(Holder().aiCharacters.size());
        EXPECT_EQ(shot, std::min(victims, runners - 1)) << victims << " drawn";
        for (const MoveAi* runner : inPlay) {
            EXPECT_EQ(Dead(*runner), !InPlay(*runner)) << runner->name();
        }
    }
    EXPECT_EQ(draws, (std::set<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(RunnersLeft, RedLightShots, ::testing::Values(1, 2, 3, 5));

// A thumb resting on the stick is tolerated on red; anything from 0.1 up is moving.
struct Thumb {
    float deflection;
    bool fails;
};

class MovingOnRed : public Race, public ::testing::WithParamInterface<Thumb> {};

TEST_P(MovingOnRed, FailsTheRaceInTheFrameTheInputReachesThePlayer) {
    const Thumb thumb = GetParam();
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    HoldStick(thumb.deflection);
    ASSERT_TRUE(StepUntil([this] { return player->input.magnitude() > 0.0F; }, 0.5));
    EXPECT_NEAR(player->input.magnitude(), thumb.deflection, 1e-4F);
    if (!thumb.fails) {
        EXPECT_EQ(race->gameState, GameState::Paused);
        EXPECT_TRUE(StepUntilState(GameState::Play, 5.0)) << "green again";
        return;
    }
    EXPECT_EQ(race->gameState, GameState::Failed);
    EXPECT_TRUE(PlayerBeam().enabled()) << "shot at once";
    EXPECT_TRUE(player->lockMovement);
    Seconds(4.9);
    EXPECT_FALSE(FailedShown());
    Seconds(0.2);
    EXPECT_TRUE(FailedShown());
}

// The stick held under the pause popup moves no one, so no one is judged; resuming judges again.
TEST_F(RedLight, APausedRaceShootsNoOneOnRed) {
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    race->Pause();
    HoldStick(1.0F);
    Seconds(1.0);
    EXPECT_EQ(race->gameState, GameState::Paused) << "still red, nobody shot";
    race->Resume();
    EXPECT_TRUE(StepUntilState(GameState::Failed, 0.5));
}

INSTANTIATE_TEST_SUITE_P(Deflections, MovingOnRed,
                         ::testing::Values(Thumb{0.05F, false}, Thumb{0.09F, false},
                                           Thumb{0.15F, true}, Thumb{1.0F, true}));

}  // namespace
}  // namespace race_test
