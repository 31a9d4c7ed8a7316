// The ad network client in the real first scene, over a network whose events the test raises:
// what it asks of the network and when, the steps it hands to the main loop, and the one
// outcome of every rewarded ad.

#include <gtest/gtest.h>

#include <thread>

#include "ads/AdsManager.h"
#include "ads/GoogleAdMobController.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Operations.h"
#include "platform/engine/core/TypeInfo.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/engine/ui/Text.h"
#include "tests/ads/ScriptedAdNetwork.h"
#include "tests/support/GameRun.h"

namespace ads_testing {

// Where the reward screen would be: counts the two outcomes.
class RewardReceiver : public engine::Behaviour {
public:
    int collected = 0;
    int skipped = 0;
    static void Operations(engine::OperationTable& table) {
        table.Add("CollectReward", &RewardReceiver::CollectReward);
        table.Add("SkipReward", &RewardReceiver::SkipReward);
    }
    void CollectReward() { ++collected; }
    void SkipReward() { ++skipped; }
};

}  // namespace ads_testing

namespace {

using ads_testing::RewardReceiver;
using ads_testing::ScriptedAd;
using ads_testing::ScriptedAdNetwork;
using engine::services::AdError;
using engine::services::AdEvents;
using engine::services::AdFormat;
using engine::services::Reward;
using testing_support::GameRun;

class AdClient : public ::testing::Test {
protected:
    // The body runs after `game` is built, which is early enough: the type is first needed when
    // Receiver adds the component.
    AdClient() { engine::RegisterType<RewardReceiver>(); }

    // Looked up on each call, because game.Restart() replaces the running game and a reference
    // kept from before it could dangle.
    GoogleAdMobController& Client() { return *AdsManager::FindInstance()->admobscript.get(); }
    AdsManager& Facade() { return *AdsManager::FindInstance(); }

    // Consent and unit ids on record, the network started and its completion handed over.
    void Ready(bool withBanner = true, bool withRewarded = true) {
        // 2 is the value left once consent has been passed on, so the client has nothing to tell
        // the mediation networks and the recorded calls begin with the start-up itself.
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
        Prefs::Write(PrefKeys::AndriodBanner, withBanner ? "banner-unit" : "");
        Prefs::Write(PrefKeys::AndriodInterstitial, "interstitial-unit");
        Prefs::Write(PrefKeys::AndroidRewarded, withRewarded ? "rewarded-unit" : "");
        // Whatever its name says, this key feeds the app-open ad: the app-open test below finds
        // this value as that ad's unit id.
        Prefs::Write(PrefKeys::andriod_Rewarded_Interstitial, "app-open-unit");
        Facade().InitAds();
        network.CompleteInitialization();
        // Completing the start only queues the client's step; this frame drains it, and with it
        // come the first interstitial, rewarded ad and banner.
        game.Frames(1);
        ASSERT_TRUE(Facade().isAdsInitialize);
    }
    RewardReceiver& Receiver() {
        engine::GameObject& screen = game.engine().CreateGameObject("Reward Screen");
        // Outcomes go to the screen set last, so a test must call this before the ad is shown.
        Facade().rewardObj = &screen;
        return screen.AddComponent<RewardReceiver>();
    }
    std::shared_ptr<ScriptedAd> LoadedRewarded() {
        // Needs Ready with a rewarded id first: without a rewarded ad Last returns null, and
        // Loaded dereferences what it is given.
        auto ad = network.Last(AdFormat::Rewarded);
        network.Loaded(ad);
        game.Frames(1);
        return ad;
    }
    std::string Status() { return Client().statusText.get()->text; }

    ScriptedAdNetwork network;  // Outlives the game, whose client destroys its ads.
    // Runs again for the engine a restart builds. The one network serves them in turn, so its
    // recorded calls add up across restarts.
    GameRun game{[this](engine::Engine& engine) {
        auto& services = engine.System<engine::OutsideServices>();
        services.Provide<engine::services::AdNetwork>(&network);
        services.AddPump("ads", [this] { network.MainLoop().Drain(); });
    }};
};

// A fresh save: the popup waits, and whoever asks, the network hears nothing until the player
// accepts; then nothing is loaded until the network reports that it has started.
TEST_F(AdClient, NothingReachesTheNetworkBeforeConsentAndBeforeItHasStarted) {
    game.Seconds(3.0);
    auto askEverything = [&] {
        Facade().InitAds();
        Client().RequestBannerAd();
        Client().RequestAndLoadInterstitialAd();
        Client().ShowInterstitialAd();
        Client().RequestAndLoadRewardedAd();
        Client().ShowRewardedAd();
        Client().RequestAndLoadRewardedInterstitialAd();
        Client().ShowRewardedInterstitialAd();
        Client().RequestAndLoadAppOpenAd();
        // A trip to the background and back is what makes the client show an app-open ad, so it
        // belongs among the requests.
        game.engine().SetApplicationPaused(true);
        game.engine().SetApplicationPaused(false);
        game.Frames(2);
    };
    // The ids are on record so that the silence checked below comes from the missing consent and
    // not from missing units.
    Prefs::Write(PrefKeys::AndriodBanner, "banner-unit");
    Prefs::Write(PrefKeys::AndriodInterstitial, "interstitial-unit");
    Prefs::Write(PrefKeys::AndroidRewarded, "rewarded-unit");
    askEverything();
    EXPECT_EQ(network.Calls(), std::vector<std::string>{});
    EXPECT_FALSE(Facade().isAdsInitialize);

    game.Tap("Canvas/Consent Popup/Window/Accept");
    EXPECT_EQ(Prefs::Read(PrefKeys::ConsentPopUp), 1);
    askEverything();
    // One start comes from the accepting tap, the other from the InitAds in askEverything. The
    // calls made before consent left no trace.
    EXPECT_EQ(network.CallCount("Initialize"), 2U) << "each InitAds starts the network";
    EXPECT_EQ(network.CallCount("Create"), 0U);
    EXPECT_EQ(network.CallCount("Show"), 0U);

    // The scripted network keeps only the completion it was given last, so two starts still end in
    // one completion, and the counts below stay at 1.
    network.CompleteInitialization();
    EXPECT_FALSE(Facade().isAdsInitialize) << "the completion's step waits for the next frame";
    EXPECT_EQ(network.CallCount("Create"), 0U);
    game.Frames(1);
    EXPECT_TRUE(Facade().isAdsInitialize);
    EXPECT_EQ(network.CallCount("Create interstitial interstitial-unit"), 1U);
    EXPECT_EQ(network.CallCount("Create rewarded rewarded-unit"), 1U);
    // The width is the scripted network's safe area of 360; the height of 56 comes from the
    // adaptive size rule for that width.
    EXPECT_EQ(network.CallCount("CreateBanner banner-unit 360x56"), 1U);
}

// Consent is passed on once, at the client's creation on the launch after the player gave it.
TEST_F(AdClient, ConsentReachesTheThreeMediationNetworksOnceOnTheNextLaunch) {
    // 1 means accepted but not yet passed on; the client moves it to 2 once it has told the
    // networks.
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    game.Restart();
    EXPECT_EQ(network.Calls(),
              (std::vector<std::string>{"SetConsent UnityAds given", "SetConsent AppLovin given",
                                        "SetConsent IronSource given"}));
    EXPECT_EQ(Prefs::Read(PrefKeys::ConsentPopUp), 2);
    game.Restart();
    game.engine().scenes().LoadSceneAsync(1);
    ASSERT_TRUE(game.WaitForScene(1));
    EXPECT_EQ(network.CallCount("SetConsent"), 3U) << "not again at 2, nor for a later scene";
}

TEST_F(AdClient, InitializeTakesTheStoredIdsAndSetsTheNetworkUp) {
    // A value in the scene's field shows that the stored id replaces it.
    Client().android_Banner = "from the scene";
    Ready();
    EXPECT_EQ(Client().android_Banner, "banner-unit");
    const std::vector<std::string> calls = network.Calls();
    // Compared as an ordered prefix: the pause setting and the request configuration must reach
    // the network before Initialize. The ad requests that follow are left out. Copying four
    // entries needs at least four recorded calls.
    const std::vector<std::string> start(calls.begin(), calls.begin() + 4);
    EXPECT_EQ(start, (std::vector<std::string>{
                         "SetAppPausedDuringFullScreenAds true",
                         "SetRequestConfiguration SIMULATOR 3F2504E04F8911D39A0C0305E82C3301",
                         "Initialize", "InitializeMediationNetwork AppLovin"}));
    EXPECT_EQ(network.CallCount("Load Banner Doorbell Dash"), 1U) << "the product as keyword";
    EXPECT_EQ(Status(), "Initialization complete");
}

TEST_F(AdClient, WithoutABannerIdThereIsNoBannerAndNoAppOpenAd) {
    Ready(false);
    Client().RequestBannerAd();
    // Ready has stored an app-open unit, so it is the missing banner id alone that holds this ad
    // back.
    Client().RequestAndLoadAppOpenAd();
    EXPECT_EQ(network.CallCount("CreateBanner"), 0U);
    EXPECT_EQ(network.CallCount("Create app-open"), 0U);
}

TEST_F(AdClient, WithoutARewardedIdNoRewardedAdExists) {
    Ready(true, false);
    RewardReceiver& receiver = Receiver();
    Facade().RequestAds();
    EXPECT_FALSE(Client().HasSRewardedVideo());
    EXPECT_FALSE(Facade().HasRewardedVideo());
    Client().ShowRewardedAd();
    game.Frames(2);
    EXPECT_EQ(network.CallCount("Create rewarded"), 0U);
    // Asking for an ad that does not exist is not a skip: the screen hears nothing at all.
    EXPECT_EQ(receiver.collected + receiver.skipped, 0);
}

// Whatever the network raises for one rewarded ad, and from however many threads at once, the
// screen that asked hears exactly one outcome.
TEST_F(AdClient, EveryShownRewardedAdEndsInExactlyOneOutcome) {
    // One script of events with the exact counts it must lead to. The last field tells whether a
    // further rewarded ad is requested because of it.
    struct Case {
        const char* name;
        std::function<void(ScriptedAdNetwork&, const std::shared_ptr<ScriptedAd>&)> events;
        int collected;
        int skipped;
        bool replacementRequested;
    };
    const AdError noFill{engine::services::AdErrorCode::Internal, "gone"};
    const auto earned = [](ScriptedAdNetwork& n, const std::shared_ptr<ScriptedAd>& ad) {
        n.Raise(ad, &AdEvents::earnedReward, Reward{"coins", 1.0});
    };
    const auto closed = [](ScriptedAdNetwork& n, const std::shared_ptr<ScriptedAd>& ad) {
        n.Raise(ad, &AdEvents::closed);
    };
    const auto failed = [noFill](ScriptedAdNetwork& n, const std::shared_ptr<ScriptedAd>& ad) {
        n.Raise(ad, &AdEvents::failedToShow, noFill);
    };
    // The first ending settles the outcome, and a reward counts only if it came before that.
    // Earned, closed, failed gives one collected; closed, then earned gives one skipped and no
    // replacement, although a reward was raised.
    const Case cases[] = {
        {"watched, then closed",
         [&](auto& n, const auto& ad) {
             earned(n, ad);
             closed(n, ad);
         },
         1, 0, true},
        {"closed early", closed, 0, 1, false},
        {"failed to show", failed, 0, 1, false},
        {"closed twice",
         [&](auto& n, const auto& ad) {
             closed(n, ad);
             closed(n, ad);
         },
         0, 1, false},
        {"closed and failed to show at once",
         [&](auto& n, const auto& ad) {
             // `failed` runs on a second thread while `closed` runs on this one, so either may
             // come first; both mean a skip, and the expected counts hold in either order.
             std::thread other([&] { failed(n, ad); });
             closed(n, ad);
             other.join();
         },
         0, 1, false},
        {"watched, closed, then failed to show",
         [&](auto& n, const auto& ad) {
             earned(n, ad);
             closed(n, ad);
             failed(n, ad);
         },
         1, 0, true},
        {"closed, and its reward after",
         [&](auto& n, const auto& ad) {
             closed(n, ad);
             earned(n, ad);
         },
         0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready();
        RewardReceiver& receiver = Receiver();
        const auto ad = LoadedRewarded();
        ASSERT_TRUE(Facade().HasRewardedVideo());
        // Taken before the show, because requests from earlier cases stay in the network's list.
        // In the first case it is 1 and the reward makes it 2, a difference of 1.
        const std::size_t requested = network.CallCount("Create rewarded");
        Facade().ShowRewardedVideo();
        EXPECT_FALSE(Client().HasSRewardedVideo());
        // The joins order the events before the check: a sum of 0 then means that the outcomes are
        // held back for a frame, not that the events are still to come.
        std::thread networkThread([&] { c.events(network, ad); });
        networkThread.join();
        EXPECT_EQ(receiver.collected + receiver.skipped, 0) << "outcomes come the next frame";
        game.Frames(2);
        EXPECT_EQ(receiver.collected, c.collected);
        EXPECT_EQ(receiver.skipped, c.skipped);
        // The flag has to be down again after the outcome, or a later ad closed early could pass
        // for a watched one.
        EXPECT_FALSE(Client().earnedReward);
        EXPECT_EQ(network.CallCount("Create rewarded") - requested,
                  c.replacementRequested ? 1U : 0U);
        // Gives the next case a new client with no ad, flag or receiver left over.
        game.Restart();
    }
}

// A replacement starts loading at the reward, while the watched ad is still on screen.
TEST_F(AdClient, TheReplacementRewardedAdIsRequestedAtTheReward) {
    Ready();
    RewardReceiver& receiver = Receiver();
    const auto ad = LoadedRewarded();
    Facade().ShowRewardedVideo();
    network.Raise(ad, &AdEvents::earnedReward, Reward{"coins", 1.0});
    game.Frames(1);
    // The flag waits here for the close, which turns it into the collected outcome.
    EXPECT_TRUE(Client().earnedReward);
    // One request came from Ready, the second from the reward; `closed` has not been raised yet.
    EXPECT_EQ(network.CallCount("Create rewarded"), 2U);
    network.Raise(ad, &AdEvents::closed);
    game.Frames(1);
    EXPECT_EQ(receiver.collected, 1);
}

TEST_F(AdClient, InterstitialsShowWhenLoadedAndAreReplacedAfterClosing) {
    Ready();
    auto ad = network.Last(AdFormat::Interstitial);
    Facade().ShowInterstitial();
    EXPECT_EQ(Status(), "Interstitial ad is not ready yet");
    network.Loaded(ad);
    // No frame has passed since Loaded: showing depends on the ad's own state, not on a step
    // queued for the main loop.
    Facade().ShowInterstitial();
    EXPECT_EQ(ad->shows, 1);
    network.Raise(ad, &AdEvents::closed);
    // Still 1, because the raising thread only queues the work. The next frame destroys the closed
    // ad and requests its successor on the main loop.
    EXPECT_EQ(network.CallCount("Create interstitial"), 1U);
    game.Frames(1);
    EXPECT_EQ(network.CallCount("Create interstitial"), 2U);
    EXPECT_TRUE(ad->destroyed);
}

TEST_F(AdClient, TheAppOpenAdShowsOnReturnFromTheBackgroundOnce) {
    Ready();
    game.engine().SetApplicationPaused(true);
    game.engine().SetApplicationPaused(false);
    EXPECT_EQ(Status(), "AppOpenAd not loaded.");

    Client().RequestAndLoadAppOpenAd();
    const auto ad = network.Last(AdFormat::AppOpen);
    EXPECT_EQ(ad->unitId, "app-open-unit");
    network.Loaded(ad);
    EXPECT_TRUE(Client().HasAppOpenAd()) << "kept at once, on the network's thread";
    game.Frames(1);
    EXPECT_EQ(Status(), "AppOpenAd loaded. Please background the app and return.");
    game.engine().SetApplicationPaused(true);
    EXPECT_EQ(ad->shows, 0) << "going to the background shows nothing";
    game.engine().SetApplicationPaused(false);
    EXPECT_EQ(ad->shows, 1);
    // Raised by hand, since the scripted Show only counts and raises nothing. From here the client
    // takes the ad to be on screen.
    network.Raise(ad, &AdEvents::opened);
    EXPECT_TRUE(Client().isShowingAppOpenAd());
    game.engine().SetApplicationPaused(true);
    game.engine().SetApplicationPaused(false);
    EXPECT_EQ(ad->shows, 1) << "one already on screen";
    network.Raise(ad, &AdEvents::paid, engine::services::AdValue{"EUR", 1500});
    game.Frames(1);
    EXPECT_EQ(Status(), "AppOpenAd received a paid event. (currency: EUR, value: 1500");
    // Closing takes effect in two steps: the showing flag drops during the raise, while the ad is
    // dropped and destroyed by the main loop a frame later.
    network.Raise(ad, &AdEvents::closed);
    EXPECT_FALSE(Client().isShowingAppOpenAd());
    EXPECT_TRUE(Client().HasAppOpenAd()) << "forgotten on the next frame";
    game.Frames(1);
    EXPECT_FALSE(Client().HasAppOpenAd());
    EXPECT_TRUE(ad->destroyed);
}

TEST_F(AdClient, TheRewardedInterstitialUsesTheSampleUnitAndWritesItsStatus) {
    Ready();
    Client().ShowRewardedInterstitialAd();
    EXPECT_EQ(Status(), "Rewarded ad is not ready yet.");
    Client().RequestAndLoadRewardedInterstitialAd();
    // Statuses written by a direct call can be read at once; those that answer a network event
    // need a frame first, as in the checks further down.
    EXPECT_EQ(Status(), "Requesting Rewarded Interstitial Ad.");
    const auto ad = network.Last(AdFormat::RewardedInterstitial);
    // Taken from neither of the ids Ready stores for rewarded and app-open ads, so the stored
    // preferences do not affect this format.
    EXPECT_EQ(ad->unitId, "ca-app-pub-3940256099942544/5354046379");
    network.Loaded(ad);
    game.Frames(1);
    EXPECT_EQ(Status(), "RewardedInterstitialAd loaded");
    Client().ShowRewardedInterstitialAd();
    network.Raise(ad, &AdEvents::earnedReward, Reward{"coins", 2.5});
    game.Frames(1);
    EXPECT_EQ(Status(), "User Rewarded: 2.5");
    network.Raise(ad, &AdEvents::closed);
    // Unlike the app-open ad, this one is gone during the raise; only the status text waits for
    // the frame.
    EXPECT_FALSE(Client().HasRewardedInterstitialAd()) << "forgotten at once";
    game.Frames(1);
    EXPECT_EQ(Status(), "Rewarded Interstitial dismissed.");
}

TEST_F(AdClient, TheMeterShowsFramesPerSecondOnlyWhenAsked) {
    game.Seconds(2.0);
    engine::Text& meter = *Client().fpsMeter.get();
    // An exact figure can be expected because the run advances by simulated frames, not at the
    // speed of the machine.
    EXPECT_EQ(meter.text, "60 fps");
    // Switching the flag off hides the whole object on the next frame instead of emptying its
    // text.
    Client().showFpsMeter = false;
    game.Frames(1);
    EXPECT_FALSE(meter.gameObject().activeSelf());
}

}  // namespace
