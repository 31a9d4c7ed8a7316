/*
 * Follows full-screen ads from Show to their end. Show puts a loaded ad on screen, opening
 * completes 0.1 s later, and the show then ends by a close or a failure, with a reward only if the
 * countdown ran out first. ClosePresented answers at once while events arrive on the network's
 * thread, so the tests settle before reading the log. Two tests run the clock and the close on
 * separate threads, where either order is allowed but the outcome must stay consistent.
 */
#include <gtest/gtest.h>

#include "tests/platform/services/ads/AdTestSupport.h"

namespace engine::services::test {
namespace {

using HouseAdShow = HouseAdTest;

TEST_F(HouseAdShow, ShowingWithoutALoadFailsToShow) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Interstitial);
    ad->Show();
    ad->Load({});
    // The first Show had no load at all and this one comes while loading. Both fail with code 10,
    // and the running load is left alone, so it still fills after its second.
    ad->Show();
    network->Settle();
    EXPECT_EQ(log.Events(), (Events{"failedToShow 10", "failedToShow 10"}));
    EXPECT_FALSE(network->Presented().has_value());
    Advance(1.0);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(HouseAdShow, AShownAdIsNoLongerLoadedAndCannotBeShownTwice) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Interstitial);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    // A show uses up the load, so this call fails. Its event comes first because the opening
    // events wait for the 0.1 s delay.
    ad->Show();
    Advance(0.1);
    Events expected{"failedToShow 10"};
    const Events opening = OpeningEvents();
    expected.insert(expected.end(), opening.begin(), opening.end());
    EXPECT_EQ(log.Events(), expected);
}

TEST_F(HouseAdShow, AnInterstitialClosesOnlyAfterItsDelay) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Interstitial);
    ad->Show();
    Advance(0.1);
    std::optional<PresentedAd> shown = network->Presented();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->opened);
    EXPECT_FALSE(shown->canClose);
    EXPECT_DOUBLE_EQ(shown->secondsUntilClosable, 2.0);
    Advance(1.5);
    // Only 1.5 of the 2.0 s have passed since opening. The next half second reaches the limit
    // exactly, and that already allows the close.
    EXPECT_EQ(network->ClosePresented(), CloseResult::NotClosableYet);
    Advance(0.5);
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    // The first close took the ad away, so repeating it must not raise a second "closed".
    EXPECT_EQ(network->ClosePresented(), CloseResult::NothingOnScreen);
    network->Settle();
    Events expected = OpeningEvents();
    expected.emplace_back("closed");
    EXPECT_EQ(log.Events(), expected);
}

TEST_F(HouseAdShow, ARewardedAdWatchedToTheEndRewardsOnceThenCloses) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Rewarded);
    ad->Show();
    Advance(0.1);
    Advance(3.0);
    // The countdown starts when the ad opens, not at Show: 5.0 - 3.0 leaves 2.0.
    EXPECT_DOUBLE_EQ(network->Presented()->rewardSecondsLeft, 2.0);
    Advance(2.0);
    const std::optional<PresentedAd> shown = network->Presented();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->rewardEarned);
    EXPECT_EQ(shown->rewardSecondsLeft, 0.0);
    // Leaving the ad up long after the countdown must not pay again.
    Advance(10.0);
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    network->Settle();
    Events expected = OpeningEvents();
    expected.insert(expected.end(), {"reward diamonds 25", "closed"});
    EXPECT_EQ(log.Events(), expected);
}

TEST_F(HouseAdShow, ARewardedAdClosedEarlyClosesWithoutAReward) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::RewardedInterstitial);
    ad->Show();
    // 0.1 s goes to opening, so 3.9 of the 5 s countdown have run. This format may be closed
    // early, at the cost of the reward.
    Advance(4.0);
    EXPECT_TRUE(network->Presented()->canClose);
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    // Time passes the point where the reward was due, which shows that the close cancelled it.
    Advance(10.0);
    Events expected = OpeningEvents();
    expected.emplace_back("closed");
    EXPECT_EQ(log.Events(), expected);
}

TEST_F(HouseAdShow, ClosingAtTheEndOfTheCountdownCountsAsWatched) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Rewarded);
    ad->Show();
    // Without Settle the network's thread may not have raised the reward yet. The close must
    // honour the finished countdown all the same, with the reward ahead of "closed".
    clock->AdvanceSeconds(5.1);
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    network->Settle();
    EXPECT_EQ(log.Count("reward diamonds 25"), 1U);
    EXPECT_EQ(log.Events().back(), "closed");
}

// The player closes from another thread just as the countdown ends.
TEST_F(HouseAdShow, CloseRacingTheRewardRewardsAtMostOnceAndClosesOnce) {
    Open(CertainConfig());
    for (int round = 0; round < 200; ++round) {
        const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Rewarded);
        ad->Show();
        // The countdown ends at 5.1 s, and the 0.2 s added during the race reaches that moment.
        Advance(4.9);
        // Both orders are valid: a close before the end pays nothing, a close after it pays once.
        // The checks below therefore allow zero or one reward but exactly one "closed", as the
        // last event.
        RunTogether([&] { clock->AdvanceSeconds(0.2); },
                    [&] { EXPECT_EQ(network->ClosePresented(), CloseResult::Closed); });
        Advance(10.0);
        ASSERT_EQ(log.Count("closed"), 1U) << "round " << round;
        ASSERT_LE(log.Count("reward diamonds 25"), 1U) << "round " << round;
        EXPECT_EQ(log.Events().back(), "closed");
        log.Clear();
    }
}

TEST_F(HouseAdShow, OneAdOnScreenAtATime) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> first = Loaded(AdFormat::Interstitial);
    const std::unique_ptr<FullScreenAd> second = Loaded(AdFormat::Rewarded);
    first->Show();
    second->Show();
    network->Settle();
    // Code 11 marks a screen already in use. The first ad adds no events because its opening delay
    // has not passed.
    EXPECT_EQ(log.Events(), Events{"failedToShow 11"});
    // Unlike a failure for lack of a load, this one keeps the load for a later show.
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_EQ(network->Presented()->format, AdFormat::Interstitial);
}

TEST_F(HouseAdShow, AnAdDroppedOnScreenStillCloses) {
    Open(CertainConfig());
    std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::Rewarded);
    ad->Show();
    Advance(0.1);
    // Dropping the handle leaves the ad on screen, unlike Destroy. The countdown goes on, and both
    // the reward and "closed" are still delivered.
    ad.reset();
    Advance(5.0);
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    network->Settle();
    EXPECT_EQ(log.Events().back(), "closed");
    EXPECT_EQ(log.Count("reward diamonds 25"), 1U);
}

TEST_F(HouseAdShow, ClicksOnTheAdOnScreenAreReported) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Loaded(AdFormat::AppOpen);
    ad->Show();
    network->ClickPresented();  // Still opening: nothing to click yet.
    Advance(0.1);
    network->ClickPresented();
    // An app-open ad can be closed as soon as it has opened, without the interstitial's wait.
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    network->Settle();
    Events expected = OpeningEvents();
    expected.insert(expected.end(), {"clicked", "closed"});
    EXPECT_EQ(log.Events(), expected);
}

// Fixture whose shows fail. The failure rate affects showing alone, so SetUp can still load the ad
// through Loaded.
class HouseAdShowFailure : public HouseAdTest {
protected:
    void SetUp() override {
        HouseAdConfig config = CertainConfig();
        config.showFailureRate = 1.0;
        Open(config);
        ad = Loaded(AdFormat::Rewarded);
    }
    // Belongs to the derived class, so it is destroyed before the network and the log in the base.
    std::unique_ptr<FullScreenAd> ad;
};

TEST_F(HouseAdShowFailure, AFailureWhileOpeningEndsTheShow) {
    ad->Show();
    // The failure comes at the end of the 0.1 s opening delay; until then the ad counts as
    // presented.
    EXPECT_TRUE(network->Presented().has_value());
    Advance(0.1);
    EXPECT_FALSE(network->Presented().has_value());
    EXPECT_EQ(network->ClosePresented(), CloseResult::NothingOnScreen);
    Advance(10.0);
    EXPECT_EQ(log.Events(), Events{"failedToShow 0"});
}

TEST_F(HouseAdShowFailure, AClosedAdDoesNotFailAfterwards) {
    ad->Show();
    // Closing is allowed while the ad is still opening. It cancels the pending failure, and the
    // opening events never come.
    EXPECT_EQ(network->ClosePresented(), CloseResult::Closed);
    Advance(10.0);
    EXPECT_EQ(log.Events(), Events{"closed"});
}

// The player's close and the network's failure arrive together from two threads: each show
// ends in exactly one of them, and never pays a reward.
TEST_F(HouseAdShowFailure, CloseAndFailureRacingEndInOneOutcome) {
    for (int round = 0; round < 200; ++round) {
        // The first round uses the ad loaded by SetUp; later rounds need a new one because a show
        // uses up its load.
        if (round > 0) {
            ad = Loaded(AdFormat::Rewarded);
        }
        ad->Show();
        CloseResult closing = CloseResult::NothingOnScreen;
        // The added 0.1 s makes the failure due just as the other thread closes.
        RunTogether([&] { clock->AdvanceSeconds(0.1); },
                    [&] { closing = network->ClosePresented(); });
        network->Settle();
        // The close result tells which side won: Closed must match a lone "closed", any other
        // result a lone "failedToShow 0".
        const Events expected{closing == CloseResult::Closed ? "closed" : "failedToShow 0"};
        ASSERT_EQ(log.Events(), expected) << "round " << round;
        log.Clear();
    }
}

}  // namespace
}  // namespace engine::services::test
