// Real ads in the real game, as the headless runner plays it: the house-ad network in test mode
// on ad time that moves with the frames, a player who watches every ad (or skips them all), and
// the scenes' own ad client. The remote settings' part (unit ids stored, InitAds once consent is
// on record) is done here by hand.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "ads/AdsManager.h"
#include "ads/GoogleAdMobController.h"
#include "app/GameSession.h"
#include "economy/TradeComplete.h"
#include "gamekit/Prefs.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/ScreenTaps.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::services::AdFormat;
using engine::services::HeadlessAdPolicy;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRaceScene = 7;

class AdRun {
public:
    AdRun(int scene, std::optional<HeadlessAdPolicy> policy) {
        config_.Write("config.json", R"({"ads.testMode": "true"})");
        GameOptions options;
        options.headless = true;
        options.assetsFolder = GAME_ASSETS_FOLDER;
        options.dataFolder = data_.path();
        options.configFile = config_.path() / "config.json";
        options.scene = scene;
        options.seed = 5;
        options.adPolicy = policy;
        session_ = GameSession::Start(options, urls_);
        if (!session_) {
            throw std::runtime_error("the game did not start");
        }
        Prefs::Write(PrefKeys::ConsentPopUp, 1);
        Prefs::Write(PrefKeys::AndriodBanner, "house-banner");
        Prefs::Write(PrefKeys::AndriodInterstitial, "house-interstitial");
        Prefs::Write(PrefKeys::AndroidRewarded, "house-rewarded");
    }
    ~AdRun() { session_->Shutdown(0); }

    GameSession& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_->Step(kFrame);
            if (const auto shown = session_->ads().Presented()) {
                presented_.emplace(shown->id, shown->format);
            }
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    bool WaitUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !condition(); ++i) {
            Frames(1);
        }
        return condition();
    }
    bool WaitForScene(int index) {
        return WaitUntil([&] { return engine().scenes().activeIndex() == index; }, 10.0);
    }
    // What the remote-settings bridge does once the ids are stored and consent is given.
    bool StartAds() {
        AdsManager::FindInstance()->InitAds();
        return WaitUntil([] { return AdsManager::FindInstance()->isAdsInitialize; }, 2.0);
    }
    int Presented(AdFormat format) const {
        int count = 0;
        for (const auto& [id, seen] : presented_) {
            count += seen == format ? 1 : 0;
        }
        return count;
    }
    bool Tap(const char* path) {
        engine::GameObject* target = engine().Find(path);
        if (target == nullptr || !engine::TapOnScreen(engine(), *target)) {
            return false;
        }
        Frames(2);
        return true;
    }

private:
    testing_support::TempFolder data_;
    testing_support::TempFolder config_;
    engine::services::RecordingUrlOpener urls_;
    std::unique_ptr<GameSession> session_;
    std::map<engine::services::HouseAdId, AdFormat> presented_;
};

struct RewardRun {
    AdRun run;
    TradeComplete* screen = nullptr;

    explicit RewardRun(std::optional<HeadlessAdPolicy> policy) : run(kRaceScene, policy) {}

    // The race won: its reward screen up, with a video to offer.
    void Win() {
        ASSERT_TRUE(run.WaitForScene(kRaceScene));
        ASSERT_TRUE(run.StartAds());
        ASSERT_TRUE(
            run.WaitUntil([] { return AdsManager::FindInstance()->HasRewardedVideo(); }, 2.0));
        LevelManager_RedLight_Run::Instance()->LevelCompletedPopup();
        run.Frames(2);
        screen = run.engine().FindObjectOfType<TradeComplete>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->hasVideo);
    }
    // The tap lands two frames after the press: the needle must be in the zone around then.
    void ClaimInZone(int zone) {
        const auto zoneIn = [&](int frames) {
            return TradeComplete::ZoneOf(TradeComplete::NeedleAt(run.engine().time().time() +
                                                                 frames * kFrame)) == zone;
        };
        ASSERT_TRUE(run.WaitUntil([&] { return zoneIn(1) && zoneIn(2) && zoneIn(3); }, 3.0));
        ASSERT_TRUE(run.Tap("Canvas/Level Completed/Window/Claim"));
    }
};

// Tap, a second, the rewarded ad for its five seconds with the game stopped, then the multiplied
// reward flies into the balance.
TEST(RewardedAdInTheRace, AWatchedAdPaysTheRewardTimesTheNeedlesZone) {
    const struct {
        int zone;
        int paid;
    } cases[] = {{2, 1000}, {0, 400}, {1, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        RewardRun reward(HeadlessAdPolicy::Watch);
        reward.Win();
        const int before = Prefs::Read(PrefKeys::TotalDiamond);
        reward.ClaimInZone(c.zone);
        EXPECT_EQ(reward.screen->sliderValue, c.zone);
        ASSERT_TRUE(
            reward.run.WaitUntil([&] { return reward.run.session().fullScreenAdShown(); }, 1.5));
        const double stoppedAt = reward.run.engine().time().time();
        reward.run.Seconds(3.0);
        EXPECT_EQ(reward.run.engine().time().time(), stoppedAt) << "game time stands still";
        ASSERT_TRUE(
            reward.run.WaitUntil([&] { return !reward.run.session().fullScreenAdShown(); }, 4.0));
        EXPECT_EQ(reward.run.Presented(AdFormat::Rewarded), 1);
        EXPECT_EQ(reward.run.engine().time().timeScale(), 1.0F);
        reward.run.Seconds(4.0);
        EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond) - before, c.paid);
    }
}

// The network's thread is slow to pass the close on, as on a busy machine: the reward screen
// still hears the outcome the frame the ad leaves the screen, so a headless run plays the same
// frame for frame.
TEST(RewardedAdInTheRace, TheOutcomeArrivesTheFrameTheAdCloses) {
    RewardRun reward(HeadlessAdPolicy::Watch);
    reward.Win();
    GoogleAdMobController* client = AdsManager::FindInstance()->admobscript.get();
    ASSERT_NE(client, nullptr);
    client->OnAdClosedEvent.AddListener(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    const int before = Prefs::Read(PrefKeys::TotalDiamond);
    reward.ClaimInZone(2);
    ASSERT_TRUE(
        reward.run.WaitUntil([&] { return reward.run.session().fullScreenAdShown(); }, 1.5));
    ASSERT_TRUE(
        reward.run.WaitUntil([&] { return !reward.run.session().fullScreenAdShown(); }, 8.0));
    EXPECT_EQ(reward.screen->rewardValue, 1000);
    EXPECT_FALSE(client->earnedReward);
    reward.run.Seconds(4.0);
    EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond) - before, 1000);
}

// Closing the ad early pays nothing extra: the screen turns plain and the next claim pays 200.
TEST(RewardedAdInTheRace, ASkippedAdLeavesThePlainReward) {
    RewardRun reward(HeadlessAdPolicy::Skip);
    reward.Win();
    const int before = Prefs::Read(PrefKeys::TotalDiamond);
    reward.ClaimInZone(2);
    ASSERT_TRUE(
        reward.run.WaitUntil([&] { return reward.run.session().fullScreenAdShown(); }, 1.5));
    ASSERT_TRUE(
        reward.run.WaitUntil([&] { return !reward.run.session().fullScreenAdShown(); }, 1.0));
    reward.run.Frames(2);
    EXPECT_FALSE(reward.screen->hasVideo);
    ASSERT_TRUE(reward.run.Tap("Canvas/Level Completed/Window/Claim"));
    reward.run.Seconds(4.0);
    EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond) - before, 200);
    EXPECT_EQ(reward.run.Presented(AdFormat::Rewarded), 1);
}

// Two streets won in a row: each completed screen shows an interstitial, the second one loaded
// after the first closed.
TEST(InterstitialsAtLevelEnds, TwoLevelEndsInARowEachShowOne) {
    AdRun run(2, HeadlessAdPolicy::Watch);
    ASSERT_TRUE(run.WaitForScene(2));
    ASSERT_TRUE(run.StartAds());
    for (const int scene : {2, 3}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(run.WaitForScene(scene));
        run.Frames(2);
        GameManager::GM->GameStateManager(GameManager::GameState::LevelCompleted);
        ASSERT_TRUE(run.WaitUntil([&] { return run.session().fullScreenAdShown(); }, 3.0));
        ASSERT_TRUE(run.WaitUntil([&] { return !run.session().fullScreenAdShown(); }, 4.0));
        run.Frames(2);
        ASSERT_TRUE(run.Tap("Canvas/Level Completed/Window/Next"));
    }
    EXPECT_EQ(run.Presented(AdFormat::Interstitial), 2);
    EXPECT_TRUE(run.WaitForScene(4));
}

}  // namespace
