/*
 * Checks how a load ends: filled, refused or ignored, after which delay and on which thread.
 * Requests wait on the manual clock, so a result appears only after time is moved on and the
 * network has settled. CertainConfig removes chance from the single-ad tests, while the tests of
 * random draws use a fixed seed or wide limits. The rest covers initialisation, creatives and the
 * correction of bad settings.
 */
#include <gtest/gtest.h>

#include "platform/engine/log/Log.h"
#include "tests/platform/services/ads/AdTestSupport.h"

namespace engine::services::test {
namespace {

using HouseAdLoad = HouseAdTest;

TEST_F(HouseAdLoad, FillsAfterItsLatencyOnTheNetworksThread) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Interstitial);
    ad->Load({});
    // One millisecond short of the fixed latency of one second; the next step lands exactly on it,
    // which must be enough.
    Advance(0.999);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(log.Events(), Events{});
    Advance(0.001);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(log.Events(), Events{"loaded"});
    EXPECT_FALSE(log.RaisedOnMainThread());
}

TEST_F(HouseAdLoad, FindsNoAdAtAZeroFillRateAndMayLoadAgain) {
    HouseAdConfig config = CertainConfig();
    config.fillRate = 0.0;
    Open(config);
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Rewarded);
    ad->Load({});
    Advance(1.0);
    EXPECT_FALSE(ad->IsLoaded());
    // A failed load leaves the ad free to be loaded again, and the second request gets its own
    // answer. Code 3 is the one reported when no ad is found.
    ad->Load({});
    Advance(1.0);
    EXPECT_EQ(log.Events(), (Events{"failedToLoad 3", "failedToLoad 3"}));
}

TEST_F(HouseAdLoad, AnEmptyUnitIdFailsAsAnInvalidRequest) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = network->CreateInterstitial("", Recording(log));
    ad->Load({});
    // No time is moved on: a missing unit id is refused without waiting for the load latency.
    network->Settle();
    EXPECT_EQ(log.Events(), Events{"failedToLoad 1"});
}

TEST_F(HouseAdLoad, TestModeFillsEveryRequestAtOnce) {
    HouseAdConfig config = CertainConfig();
    config.testMode = true;
    // A fill rate of zero and a latency of at least 30 s would fail this test if test mode did not
    // override both.
    config.fillRate = 0.0;
    config.minLoadSeconds = 30.0;
    config.maxLoadSeconds = 60.0;
    Open(config);
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Interstitial);
    ad->Load({});
    network->Settle();
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(log.Events(), Events{"loaded"});
}

TEST_F(HouseAdLoad, ASecondLoadWhileLoadingIsIgnoredWithALogLine) {
    Open(CertainConfig());
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Interstitial);
    LogCapture capture;
    ad->Load({});
    Advance(0.5);
    // Ignored halfway through the first load, which still ends at 1.0 s. Had this call restarted
    // it, nothing would be loaded until 1.5 s.
    ad->Load({});
    Advance(0.5);
    EXPECT_EQ(log.Events(), Events{"loaded"});
    EXPECT_TRUE(capture.ContainsPart("asked to load while it is loading or on screen"));
}

// The outcome of each of 40 loads in a row, and when it came.
Events Outcomes(std::uint64_t seed) {
    auto clock = std::make_shared<ManualAdClock>();
    EventLog log;
    HouseAdConfig config;
    config.seed = seed;
    // An even chance lets both outcomes occur, so a sequence of 40 reflects the fill draws as well
    // as the latencies.
    config.fillRate = 0.5;
    HouseAdNetwork network(config, clock);
    Events outcomes;
    for (int load = 0; load < 40; ++load) {
        const std::unique_ptr<FullScreenAd> ad = network.CreateInterstitial("unit", Recording(log));
        ad->Load({});
        int tenths = 0;
        // Steps of 0.1 s measure the latency. After 100 steps, or 10 s, the loop gives up, and
        // at(0) below then throws on the empty log.
        while (log.Events().empty() && tenths < 100) {
            clock->AdvanceSeconds(0.1);
            network.Settle();
            ++tenths;
        }
        // An entry reads like "loaded after 7", meaning the fill was seen at the seventh step.
        // Clearing the log then keeps one load's result out of the next.
        outcomes.push_back(log.Events().at(0) + " after " + std::to_string(tenths));
        log.Clear();
    }
    return outcomes;
}

TEST(HouseAdLoadDraws, TheSeedDecidesEveryFillAndLatency) {
    const Events first = Outcomes(7);
    EXPECT_EQ(Outcomes(7), first);
    EXPECT_NE(Outcomes(8), first);
    // The projection cuts an entry at " after", so the count covers fills whatever their latency.
    const auto fills = std::ranges::count(first, std::string("loaded"), [](const std::string& e) {
        return e.substr(0, e.find(" after"));
    });
    // With 40 loads at an even chance about 20 should fill. The wide limits catch a draw that
    // nearly always gives one answer.
    EXPECT_GT(fills, 5);
    EXPECT_LT(fills, 35);
}

TEST(HouseAdLoadDraws, TheDefaultsFillMostLoadsWithinTwoSeconds) {
    auto clock = std::make_shared<ManualAdClock>();
    EventLog log;
    HouseAdNetwork network(HouseAdConfig{}, clock);
    std::vector<std::unique_ptr<FullScreenAd>> ads;
    for (int load = 0; load < 200; ++load) {
        ads.push_back(network.CreateRewarded("unit", Recording(log)));
        ads.back()->Load({});
    }
    // No default latency may be shorter than this. The later 1.71 s brings the total to 2.0 s, by
    // which time all 200 requests must have an answer.
    clock->AdvanceSeconds(0.29);
    network.Settle();
    EXPECT_EQ(log.Events(), Events{});
    clock->AdvanceSeconds(1.71);
    network.Settle();
    EXPECT_EQ(log.Events().size(), 200U);
    EXPECT_GT(log.Count("loaded"), 160U);
    // Some loads must fail under the defaults, so the accepted range is 161 to 199 fills.
    EXPECT_LT(log.Count("loaded"), 200U);
}

TEST_F(HouseAdLoad, InitialisationCompletesOnTheNetworksThreadAfterItsDelay) {
    HouseAdConfig config = CertainConfig();
    config.initializeSeconds = 0.5;
    Open(config);
    std::vector<std::string> adapters;
    // The listener fills adapters on the network's thread without a lock. Advance settles the
    // network before this thread reads the list.
    network->Initialize([&](const InitializationStatus& status) {
        log.Add("initialised");
        for (const AdapterStatus& adapter : status.adapters) {
            adapters.push_back(adapter.name);
        }
    });
    Advance(0.4);
    EXPECT_EQ(log.Events(), Events{});
    Advance(0.1);
    EXPECT_EQ(log.Events(), Events{"initialised"});
    EXPECT_EQ(adapters, std::vector<std::string>{"HouseAds"});
    EXPECT_FALSE(log.RaisedOnMainThread());
}

TEST_F(HouseAdLoad, CreativesComeFromTheCallersIconsAndTestDevicesAreLabelled) {
    HouseAdConfig config = CertainConfig();
    config.testMode = true;
    config.iconNames = {"SoundOn", "VibrationOn"};
    config.deviceId = "0123456789ABCDEF0123456789ABCDEF";
    Open(config);
    LogCapture capture;
    network->SetRequestConfiguration(
        {ChildDirectedTreatment::Unspecified, {"SIMULATOR", config.deviceId, "not-a-hash"}});
    // One of the three ids is rejected, and the log gives the number of ignored ids.
    EXPECT_TRUE(capture.ContainsPart("ignored 1 test device id"));
    const std::unique_ptr<FullScreenAd> ad = Create(AdFormat::Interstitial);
    ad->Load({});
    network->Settle();
    ad->Show();
    // Presented already describes the ad before its opening delay has passed, so no time is moved
    // on here.
    const std::optional<PresentedAd> shown = network->Presented();
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->creative.title.empty());
    EXPECT_FALSE(shown->creative.body.empty());
    EXPECT_NE(shown->creative.background, shown->creative.accent);
    EXPECT_TRUE(shown->creative.iconName == "SoundOn" || shown->creative.iconName == "VibrationOn");
    EXPECT_TRUE(shown->creative.testAd);
}

TEST(HouseAdConfigCheck, ReplacesValuesOutOfRangeWithALogLineEach) {
    HouseAdConfig config;
    config.fillRate = 1.5;
    config.showFailureRate = std::numeric_limits<double>::quiet_NaN();
    config.minLoadSeconds = 3.0;
    config.maxLoadSeconds = 1.0;
    config.rewardedSeconds = -1.0;
    config.safeAreaWidthDp = 0;
    LogCapture capture;
    const HouseAdConfig checked = Checked(config);
    EXPECT_EQ(checked.fillRate, 1.0);
    EXPECT_EQ(checked.showFailureRate, HouseAdConfig{}.showFailureRate);
    EXPECT_EQ(checked.minLoadSeconds, 1.0);
    EXPECT_EQ(checked.maxLoadSeconds, 3.0);
    EXPECT_EQ(checked.rewardedSeconds, HouseAdConfig{}.rewardedSeconds);
    EXPECT_EQ(checked.safeAreaWidthDp, HouseAdConfig{}.safeAreaWidthDp);
    // Six values are changed but five lines are logged, because the swapped load times count as
    // one correction. A fill rate of 1.5 is cut to 1.0, while the NaN, the negative duration and
    // the zero width fall back to their defaults.
    EXPECT_EQ(capture.Lines().size(), 5U);
}

}  // namespace
}  // namespace engine::services::test
