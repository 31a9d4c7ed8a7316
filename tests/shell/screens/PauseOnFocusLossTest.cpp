/*
 * Checks what happens when the application is paused from outside, as when a phone switches to
 * another app. Inside a level it must open the pause popup and stop game time until the player
 * taps Resume; in the menu it must change nothing. SetApplicationPaused stands in for the
 * platform's signal.
 */
#include <gtest/gtest.h>

#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr int kMenu = 1;

// Every kind of level, from the real build: a street, the race, the glass bridge, the candy.
TEST(PauseOnFocusLoss, LosingFocusInALevelOpensItsPausePopupUntilThePlayerResumes) {
    for (const int scene : {2, 7, 8, 9}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameRun game;
        // Loads the level directly, without the menu or a tap on Ready, so all four kinds go
        // through the same steps.
        game.engine().scenes().LoadSceneAsync(scene);
        ASSERT_TRUE(game.WaitForScene(scene));
        game.Frames(2);
        const double before = game.engine().time().time();

        game.engine().SetApplicationPaused(true);
        game.Frames(1);
        EXPECT_TRUE(game.Shown("Canvas/Pause Popup"));
        EXPECT_EQ(game.engine().time().timeScale(), 0.0F);
        game.engine().SetApplicationPaused(false);
        game.Seconds(1.0);
        EXPECT_TRUE(game.Shown("Canvas/Pause Popup")) << "back in focus, still paused";
        // 0.02 s leaves room for about one frame at 60 per second, far less than the full second
        // that has run since focus returned.
        EXPECT_NEAR(game.engine().time().time(), before, 0.02);

        game.Tap("Canvas/Pause Popup/Window/Resume");
        game.Seconds(0.25);
        EXPECT_FALSE(game.Shown("Canvas/Pause Popup"));
        EXPECT_EQ(game.engine().time().timeScale(), 1.0F);
    }
}

TEST(PauseOnFocusLoss, TheMenuCarriesOnUnpaused) {
    GameRun game;
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(kMenu));
    game.engine().SetApplicationPaused(true);
    game.Frames(1);
    EXPECT_EQ(game.engine().time().timeScale(), 1.0F);
    game.engine().SetApplicationPaused(false);
    // The menu must still react to taps and load a level after the interruption.
    game.Tap("Canvas/Ready");
    EXPECT_TRUE(game.WaitForScene(2));
}

}  // namespace
