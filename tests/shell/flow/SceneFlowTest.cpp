/*
 * Plays the game's opening through its real screens: consent, loading overlay, menu and first
 * street. GameRun supplies the clock, the taps and the scene index, and the stored ConsentPopUp
 * value decides whether a launch stops at the popup. Most timings are checked from both sides,
 * once just before the moment and once just after it.
 */
#include <gtest/gtest.h>

#include "gamekit/Prefs.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"
#include "shell/flow/LoadingScreen.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

TEST(SceneFlow, AFirstLaunchWaitsForConsentAndTheAcceptButtonComesAfterOneSecond) {
    GameRun game;
    // The button is looked for at 0.9 s and again at 1.1 s, which brackets its one-second delay.
    game.Seconds(0.9);
    EXPECT_EQ(game.engine().Find("Canvas/Consent Popup/Window/Accept"), nullptr);
    game.Seconds(0.2);
    EXPECT_NE(game.engine().Find("Canvas/Consent Popup/Window/Accept"), nullptr);

    game.Seconds(10);
    EXPECT_EQ(game.scene(), 0) << "nothing moves on before the player accepts";
    EXPECT_EQ(game.engine().Find("AnalyticsManager"), nullptr);
    EXPECT_EQ(Prefs::Read(PrefKeys::ConsentPopUp), 0);
}

TEST(SceneFlow, AcceptingMovesOnToTheMenuTwoSecondsLaterAndLaterLaunchesPassAtOnce) {
    GameRun game;
    game.Seconds(1.1);
    game.Tap("Canvas/Consent Popup/Window/Accept");
    EXPECT_EQ(Prefs::Read(PrefKeys::ConsentPopUp), 1);
    EXPECT_NE(game.engine().Find("AnalyticsManager"), nullptr);
    EXPECT_EQ(game.engine().Find("Canvas/Consent Popup"), nullptr);
    // 1.9 s and then 0.1 s reach the two-second mark, where the overlay appears while scene 0 is
    // still active. The menu itself gets up to 0.6 s more.
    game.Seconds(1.9);
    EXPECT_EQ(game.engine().Find("Loading(Clone)"), nullptr);
    game.Seconds(0.1);
    EXPECT_NE(game.engine().Find("Loading(Clone)"), nullptr) << "the overlay is up after 2 s";
    EXPECT_EQ(game.scene(), 0);
    EXPECT_TRUE(game.WaitForScene(1, 0.6));

    // Restart launches the game again with the stored consent kept, so the popup is gone and
    // AnalyticsManager is there without a tap.
    game.Restart();
    EXPECT_EQ(game.engine().Find("Canvas/Consent Popup"), nullptr);
    EXPECT_NE(game.engine().Find("AnalyticsManager"), nullptr);
    game.Seconds(1.9);
    EXPECT_EQ(game.scene(), 0);
    EXPECT_TRUE(game.WaitForScene(1, 0.7));
}

TEST(SceneFlow, AFreshPlayerReachesTheFirstStreetThroughConsentMenuAndReady) {
    GameRun game;
    game.Seconds(1.1);
    game.Tap("Canvas/Consent Popup/Window/Accept");
    ASSERT_TRUE(game.WaitForScene(1, 2.5));
    game.Frames(1);
    const double tapped = game.engine().time().time();
    game.Tap("Canvas/Ready");
    int framesPartlyFilled = 0;
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            // The condition is tested repeatedly while waiting, so it also samples the bar. The
            // overlay may not exist yet, or may have no bar, hence the null checks. An empty or a
            // full bar is not counted: five frames strictly between 0 and 1 show that it fills
            // gradually.
            const auto* overlay = game.engine().FindObjectOfType<LoadingScreen>();
            const engine::Image* bar = overlay != nullptr ? overlay->slider.get() : nullptr;
            if (bar != nullptr && bar->fillAmount() > 0.0F && bar->fillAmount() < 1.0F) {
                ++framesPartlyFilled;
            }
            return game.scene() == 2;
        },
        1.0))
        << "CurrentLevel 1 is scene 2";
    EXPECT_LT(game.engine().time().time() - tapped, 0.6) << "through the overlay in moments";
    EXPECT_GE(framesPartlyFilled, 5) << "the loading bar is seen filling";
}

TEST(SceneFlow, TheMenuOpensThePublishersPages) {
    GameRun game;
    // Consent stored as 2 lets the launch through just as the 1 written by the Accept button does.
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Tap("Canvas/Facebook");
    game.Tap("Canvas/Privacy");
    game.Tap("Canvas/More Games");
    const auto& opened = game.urls().opened();
    ASSERT_EQ(opened.size(), 3U);
    // The opened addresses are recorded in tap order, so each index matches one button, and the
    // expected values come from the settings rather than from literals.
    EXPECT_EQ(opened[0], game.engine().settings().GetString("links.facebook"));
    EXPECT_EQ(opened[1], game.engine().settings().GetString("links.privacyPolicy"));
    EXPECT_EQ(opened[2], game.engine().settings().GetString("links.androidMoreGames"));
}

}  // namespace
