// The ad client against networks that raise their events on threads of their own, in an engine
// with nothing but the ad facade and the client: what the thread sanitizer runs.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "ads/GoogleAdMobController.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Operations.h"
#include "platform/engine/core/TypeInfo.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/ads/AdClock.h"
#include "platform/services/ads/HeadlessAdResolver.h"
#include "platform/services/ads/HouseAdNetwork.h"
#include "tests/ads/ScriptedAdNetwork.h"

namespace ads_threads_testing {

// The counters are plain ints, so both methods must run on the main loop's thread; a delivery
// straight from a network thread would be a data race for the sanitizer to report.
class Outcomes : public engine::Behaviour {
public:
    int collected = 0;
    int skipped = 0;
    static void Operations(engine::OperationTable& table) {
        table.Add("CollectReward", &Outcomes::CollectReward);
        table.Add("SkipReward", &Outcomes::SkipReward);
    }
    void CollectReward() { ++collected; }
    void SkipReward() { ++skipped; }
};

}  // namespace ads_threads_testing

namespace {

using ads_threads_testing::Outcomes;
using engine::services::AdFormat;

// One frame of engine time. WaitUntil divides by it, so a limit of 2.0 seconds means about 120
// frames.
constexpr double kFrame = 1.0 / 60.0;

// An engine holding the facade, the client and a reward receiver, over `network`.
class ClientRig {
public:
    explicit ClientRig(engine::services::AdNetwork& network, std::function<void()> beforeDrain = {})
        : engine_(Options()) {
        RegisterAdsTypes();
        engine::RegisterType<Outcomes>();
        auto& services = engine_.System<engine::OutsideServices>();
        services.Provide<engine::services::AdNetwork>(&network);
        // beforeDrain runs ahead of the drain, so steps queued by the events it brings about are
        // handed to the main loop in the same frame. `network` is captured by reference and must
        // outlive the rig.
        services.AddPump("ads", [&network, beforeDrain = std::move(beforeDrain)] {
            if (beforeDrain) {
                beforeDrain();
            }
            network.MainLoop().Drain();
        });
        // Stored before the client is added, because the client looks at consent when it is
        // created; at 1 it would first pass the consent on to the mediation networks.
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
        Prefs::Write(PrefKeys::AndriodInterstitial, "interstitial-unit");
        Prefs::Write(PrefKeys::AndroidRewarded, "rewarded-unit");
        engine::GameObject& holder = engine_.CreateGameObject("Ads");
        facade = &holder.AddComponent<AdsManager>();
        client = &holder.AddComponent<GoogleAdMobController>();
        facade->admobscript = *client;
        engine::GameObject& screen = engine_.CreateGameObject("Reward Screen");
        outcomes = &screen.AddComponent<Outcomes>();
        facade->rewardObj = &screen;
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Step(kFrame);
        }
    }
    bool WaitUntil(const std::function<bool()>& condition, double seconds) {
        // The condition is tested before each frame and once more after the loop, so one that
        // already holds costs no frame and one met by the last frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !condition(); ++i) {
            Frames(1);
        }
        return condition();
    }

    AdsManager* facade = nullptr;
    GoogleAdMobController* client = nullptr;
    Outcomes* outcomes = nullptr;

private:
    engine::EngineOptions Options() {
        settings_.Set("app.productName", "Doorbell Dash");
        settings_.Set("ads.testDeviceHash", "");
        settings_.Set("ads.sampleRewardedInterstitialUnit", "sample-unit");
        engine::EngineOptions options;
        options.settings = &settings_;
        return options;
    }

    // Declared before engine_ because Options fills it and hands out its address while engine_ is
    // being constructed. It is also destroyed after the engine, so that pointer stays valid for
    // the engine's whole life.
    engine::services::BuildSettings settings_;
    engine::Engine engine_;
};

// The house network's worker raises every event; ad time moves with the frames.
TEST(AdClientThreads, AHouseRewardedAdWatchedOrSkippedEndsInOneOutcome) {
    for (const auto policy :
         {engine::services::HeadlessAdPolicy::Watch, engine::services::HeadlessAdPolicy::Skip}) {
        SCOPED_TRACE(static_cast<int>(policy));
        auto clock = std::make_shared<engine::services::ManualAdClock>();
        engine::services::HouseAdConfig config;
        config.testMode = true;
        engine::services::HouseAdNetwork network(config, clock);
        ClientRig rig(network, [&] {
            // Ad time moves one frame first, and the policy is applied last, to whatever ad is
            // presented by then.
            clock->AdvanceSeconds(kFrame);
            network.Settle();
            engine::services::ResolvePresentedAd(network, policy);
        });
        rig.facade->InitAds();
        ASSERT_TRUE(rig.WaitUntil([&] { return rig.facade->HasRewardedVideo(); }, 2.0));
        rig.facade->ShowRewardedVideo();
        ASSERT_TRUE(rig.WaitUntil(
            [&] { return rig.outcomes->collected + rig.outcomes->skipped > 0; }, 10.0));
        // Half a second more gives a second outcome time to arrive, which the exact counts below
        // would catch, and gives the replacement requested at a reward time to load.
        rig.Frames(30);
        const bool watched = policy == engine::services::HeadlessAdPolicy::Watch;
        EXPECT_EQ(rig.outcomes->collected, watched ? 1 : 0);
        EXPECT_EQ(rig.outcomes->skipped, watched ? 0 : 1);
        EXPECT_EQ(rig.facade->HasRewardedVideo(), watched) << "a replacement only after a reward";
    }
}

// Closed and failed to show raised at once on two threads for one ad: one outcome.
TEST(AdClientThreads, ClosedAndFailedToShowAtOnceDeliverOneOutcome) {
    ads_testing::ScriptedAdNetwork network;
    ClientRig rig(network);
    rig.facade->InitAds();
    network.CompleteInitialization();
    rig.Frames(1);
    const auto ad = network.Last(AdFormat::Rewarded);
    network.Loaded(ad);
    rig.facade->ShowRewardedVideo();
    std::atomic<int> ready = 0;
    // A starting gate for two threads: each adds one and spins until the count is 2. The first to
    // arrive sees 1 and waits, so neither raise can be over before the other thread is running.
    const auto together = [&ready] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
    };
    std::thread failing([&] {
        together();
        network.Raise(ad, &engine::services::AdEvents::failedToShow,
                      engine::services::AdError{engine::services::AdErrorCode::Internal, "x"});
    });
    together();
    network.Raise(ad, &engine::services::AdEvents::closed);
    failing.join();
    // An outcome waits in the dispatcher until a frame drains it, so the count is taken after
    // frames have passed; a duplicate queued by the second event would be counted too.
    rig.Frames(2);
    EXPECT_EQ(rig.outcomes->collected + rig.outcomes->skipped, 1);
}

// The network raises a list on its thread while the main loop adds and drops listeners.
TEST(AdClientThreads, ListenerListsMayChangeWhileTheNetworkRaisesThem) {
    ads_testing::ScriptedAdNetwork network;
    ClientRig rig(network);
    rig.facade->InitAds();
    network.CompleteInitialization();
    rig.Frames(1);
    const auto ad = network.Last(AdFormat::Interstitial);
    // Atomic because a listener added on this thread may be called on networkThread.
    std::atomic<int> heard = 0;
    std::atomic<bool> changing = false;
    std::atomic<bool> done = false;
    // The raises start once the list is changing, or a quick thread could finish them first.
    std::thread networkThread([&] {
        while (!changing) {
        }
        for (int i = 0; i < 2000; ++i) {
            network.Raise(ad, &engine::services::AdEvents::loaded);
        }
        done = true;
    });
    int changes = 0;
    while (!done) {
        // Whether a raise hits the short time between add and remove is chance, so the loop checks
        // nothing about `heard`; it only keeps the list changing under the raises.
        const auto id = rig.client->OnAdLoadedEvent.AddListener([&heard] { ++heard; });
        rig.client->OnAdLoadedEvent.RemoveListener(id);
        ++changes;
        // Set after a full add and remove. The network thread waits for it before it can set
        // `done`, so the loop body runs at least once.
        changing = true;
    }
    networkThread.join();
    // With the thread joined, one raise must add exactly one call. A higher number would mean that
    // a removed listener was still in the list, a lower one that the list had lost the new
    // listener.
    const auto kept = rig.client->OnAdLoadedEvent.AddListener([&heard] { ++heard; });
    const int before = heard.load();
    network.Raise(ad, &engine::services::AdEvents::loaded);
    EXPECT_EQ(heard.load(), before + 1);
    EXPECT_GT(changes, 0);
    rig.client->OnAdLoadedEvent.RemoveListener(kept);
}

}  // namespace
