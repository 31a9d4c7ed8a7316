/*
 * Checks the countdown twice over: the text made from a number of seconds, and the label in a
 * running race. The label tests step the race and read the handler's gameTimer next to the shown
 * text, because the text alone can't tell a stopped clock from one still moving within the same
 * second.
 */
#include <gtest/gtest.h>

#include "levels/redlight/CountdownText.h"
#include "platform/engine/log/Log.h"
#include "tests/levels/redlight/race/RaceScene.h"

namespace race_test {
namespace {

TEST(CountdownText, ShowsMinutesAndSecondsToTheNearestMillisecond) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // The time is rounded to milliseconds and then cut to whole seconds: 59.9996 becomes 60.000
    // and shows 01:00, while 59.9984 becomes 59.998 and shows 00:59. Negative times show zero, and
    // whole hours are dropped, so 3661 s, or 1 h 1 min 1 s, shows 01:01.
    const Case cases[] = {
        {60.0F, "01:00"},   {59.9996F, "01:00"}, {59.9984F, "00:59"}, {59.4F, "00:59"},
        {75.5F, "01:15"},   {0.9996F, "00:01"},  {0.4F, "00:00"},     {0.0F, "00:00"},
        {-0.016F, "00:00"}, {-3.0F, "00:00"},    {3661.0F, "01:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountdownText(c.seconds), c.shown) << c.seconds << " s";
    }
}

using CountdownLabel = Race;

TEST_F(CountdownLabel, IsFirstWrittenOnceTheRaceHasStarted) {
    Seconds(1.0);
    EXPECT_EQ(Countdown(), "--:--");
    Tap();
    EXPECT_EQ(Countdown(), "00:59");
    Seconds(10.0);
    EXPECT_EQ(Countdown(), "00:49") << "it runs on through red lights";
}

TEST_F(CountdownLabel, ShowsZeroWhenTheTimeRunsOutAndThenStandsStill) {
    // Not a whole number of frames: the last step takes the time just below zero.
    lights->gameTimer = 1.005F;
    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Failed, 2.0));
    EXPECT_LT(lights->gameTimer, 0.0F);
    // Less than one frame below zero, so the clock stopped in the very step that used up the time.
    EXPECT_GT(lights->gameTimer, -static_cast<float>(kFrame));
    EXPECT_EQ(Countdown(), "00:00");
    const float left = lights->gameTimer;
    Seconds(3.0);
    EXPECT_EQ(lights->gameTimer, left);
    EXPECT_EQ(Countdown(), "00:00");
}

TEST_F(CountdownLabel, StandsStillOnceTheRaceIsWon) {
    Tap();
    Seconds(2.0);
    race->LevelComplete();
    // Lets the frame after the win go by before the reference values are taken.
    Frames(1);
    const float left = lights->gameTimer;
    const std::string shown = Countdown();
    Seconds(3.0);
    EXPECT_EQ(lights->gameTimer, left);
    EXPECT_EQ(Countdown(), shown);
}

TEST_F(CountdownLabel, WithNoTimeGivenTheRaceIsLostBeforeItStarts) {
    engine::LogCapture log;
    lights->gameTimer = 0.0F;
    Frames(1);
    EXPECT_EQ(race->gameState, GameState::Failed);
    EXPECT_TRUE(log.ContainsPart("RLightGLight_Handler: gameTimer is 0"));
    // There is no tap in this test: the loss comes from the handler's own update, and the pending
    // popup call shows that the usual ending still follows.
    EXPECT_TRUE(StepUntil([this] { return race->IsInvoking("LevelFailedPopup"); }, 2.0))
        << "the time-out runs its course";
}

}  // namespace
}  // namespace race_test
