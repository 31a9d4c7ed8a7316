// The race's reward screen, from the real scene: the video claim multiplies the reward by the
// needle's zone, a skipped video falls back to the plain reward, and either way the coins pay it.

#include <gtest/gtest.h>

#include <cmath>

#include "ads/AdsManager.h"
#include "economy/TradeComplete.h"
#include "gamekit/Prefs.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr int kRaceScene = 7;

class RewardScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game.engine().scenes().LoadSceneAsync(kRaceScene);
        ASSERT_TRUE(game.WaitForScene(kRaceScene));
        game.Frames(2);
        LevelManager_RedLight_Run::Instance()->LevelCompletedPopup();
        game.Frames(2);
        screen = game.engine().FindObjectOfType<TradeComplete>();
        ASSERT_NE(screen, nullptr);
        // As if the ad facade had a video ready.
        screen->hasVideo = true;
    }

    // Waits for the needle to swing into a zone, then claims.
    void ClaimInZone(int zone) {
        ASSERT_TRUE(game.WaitUntil(
            [&] {
                return TradeComplete::ZoneOf(
                           TradeComplete::NeedleAt(game.engine().time().time())) == zone;
            },
            3.0));
        game.Frames(1);
        screen->Claim();
    }
    std::string Reward() {
        const auto* amount =
            game.Object("Canvas/Level Completed/Window/Reward/Amount").GetComponent<engine::Text>();
        return amount != nullptr ? amount->text : "(no text)";
    }

    GameRun game;
    TradeComplete* screen = nullptr;
};

TEST_F(RewardScreen, AWatchedVideoMultipliesByTheNeedlesZone) {
    const struct {
        int zone;
        int paid;
    } cases[] = {{2, 1000}, {0, 400}, {4, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        SetUp();
        const int before = Prefs::Read(PrefKeys::TotalDiamond);
        ClaimInZone(c.zone);
        EXPECT_EQ(screen->sliderValue, c.zone);
        EXPECT_FALSE(game.Shown("Canvas/Level Completed/Window/No Thanks"));
        game.Seconds(1.1);
        screen->gameObject().SendMessage("CollectReward");
        EXPECT_EQ(Reward(), std::to_string(c.paid));
        game.Seconds(2.7);
        EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond) - before, c.paid);
        EXPECT_EQ(Reward(), "0") << "counted down as the coins flew";
    }
}

TEST_F(RewardScreen, ASkippedVideoLeavesThePlainRewardForTheNextClaim) {
    const int before = Prefs::Read(PrefKeys::TotalDiamond);
    ClaimInZone(2);
    game.Seconds(1.1);
    screen->gameObject().SendMessage("SkipReward");
    EXPECT_FALSE(screen->hasVideo);
    EXPECT_FALSE(game.Shown("Canvas/Level Completed/Window/Multiplier"));
    game.Tap("Canvas/Level Completed/Window/Claim");
    game.Seconds(2.0);
    EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond) - before, 200);
}

// The ad-free button opens the race's remove-ads offer; an ads-free player is not offered it.
TEST(RewardScreenOffer, OpensTheOfferUnlessThePlayerIsAdsFree) {
    for (const int adsFree : {0, 1}) {
        SCOPED_TRACE(adsFree);
        GameRun game;
        Prefs::Write(PrefKeys::IsAdsFree, adsFree);
        game.engine().scenes().LoadSceneAsync(kRaceScene);
        ASSERT_TRUE(game.WaitForScene(kRaceScene));
        ASSERT_NE(AdsManager::Instance(), nullptr);
        LevelManager_RedLight_Run::Instance()->LevelCompletedPopup();
        game.Frames(2);
        EXPECT_EQ(game.Shown("Canvas/Level Completed/Window/No Ads"), adsFree == 0);
        if (adsFree == 0) {
            game.Seconds(0.5);
            game.Tap("Canvas/Level Completed/Window/No Ads");
            game.Frames(1);
            EXPECT_TRUE(game.Shown("Canvas/Remove Ads"));
        }
    }
}

// A reward screen on the build's last scene wraps round to the menu.
TEST(RewardScreenWrap, OnTheLastSceneTheNextLevelIsTheMenu) {
    GameRun game;
    const int last = game.engine().scenes().sceneCount() - 1;
    game.engine().scenes().LoadSceneAsync(last);
    ASSERT_TRUE(game.WaitForScene(last));
    auto& screen = game.engine().CreateGameObject("Reward").AddComponent<TradeComplete>();
    screen.SwitchScene();
    EXPECT_TRUE(game.WaitForScene(1));
}

TEST(RewardNeedle, SwingsOverFiveZonesAndItsTopIsTheLast) {
    EXPECT_FLOAT_EQ(TradeComplete::NeedleAt(0.0), 0.0F);
    EXPECT_NEAR(TradeComplete::NeedleAt(std::acos(-1.0) / 4.0), 5.0F, 1e-5F);
    EXPECT_EQ(TradeComplete::ZoneOf(2.7F), 2);
    EXPECT_EQ(TradeComplete::ZoneOf(0.3F), 0);
    EXPECT_EQ(TradeComplete::ZoneOf(5.0F), 4);
}

}  // namespace
