/*
 * Drives the analytics hub inside a real engine against clients that record text instead of
 * sending, and compares the exact calls in their exact order. The fixture builds a hub, frames are
 * stepped to let deferred work run, and Take() hands over the recorded calls while emptying the
 * record, so each comparison covers only what came after the last one. Tests that don't care about
 * start-up use StartedHub(), which discards those calls. Settings must be written before the hub
 * is activated, and prefs are read at the time of a call, so a test can change the level between
 * two calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsTypes.h"
#include "analytics/BrimoAnalyticsManager.h"
#include "analytics/FBAnalytics.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/services/KeyValueStore.h"
#include "sdk/EventLog.h"
#include "tests/analytics/RecordingAnalyticsClients.h"

namespace {

using BrimoSDKSlim::AnalyticsManager;
using BrimoSDKSlim::eAnalyticsServices;
using BrimoSDKSlim::OptionalText;
using Calls = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

class AnalyticsHub : public ::testing::Test {
protected:
    // Runs after all members are built. The types and the clients must be in place before a hub
    // exists, because activating the hub already calls GameAnalytics.
    AnalyticsHub() {
        RegisterAnalyticsTypes();
        engine.System<engine::OutsideServices>().Provide<BrimoSDKSlim::AnalyticsClients>(&clients);
    }

    // The hub as the consent popup brings it up: settings from the scene, then its creation
    // step; the first start follows with the next frame.
    AnalyticsManager& MakeHub(const std::function<void(AnalyticsManager&)>& configure = {}) {
        engine::GameObject& object = engine.CreateGameObject("AnalyticsManager");
        // While the object is inactive, adding the component doesn't run its creation step. That
        // gives configure time to write the settings the step depends on; SetActive(true) then
        // runs it before MakeHub returns.
        object.SetActive(false);
        auto& hub = object.AddComponent<AnalyticsManager>();
        if (configure) {
            configure(hub);
        }
        object.SetActive(true);
        return hub;
    }

    // Steps one frame so that the first start, and with it AppsFlyer, has happened, then throws
    // away the start-up calls. What a test takes next comes from its own actions.
    AnalyticsManager& StartedHub(const std::function<void(AnalyticsManager&)>& configure = {}) {
        AnalyticsManager& hub = MakeHub(configure);
        Frame();
        clients.Take();
        return hub;
    }

    void Frame() { engine.Step(kFrame); }

    // Declared before the engine because the engine is handed pointers to the clients and the
    // prefs. Members are destroyed in reverse order, so both outlive the engine and any hub still
    // living in it.
    analytics_test::RecordingAnalyticsClients clients;
    std::unique_ptr<engine::services::KeyValueStore> prefs =
        engine::services::KeyValueStore::OpenInMemory();
    engine::Engine engine{{.assetsFolder = {}, .prefs = prefs.get()}};
};

// Checks the record twice: right after activation, where only GameAnalytics shows up, and after
// one frame, where AppsFlyer follows. Of the two store ids set here, the Google Play one is what
// AppsFlyer is started with.
TEST_F(AnalyticsHub, StartsGameAnalyticsAtCreationAndAppsFlyerAtFirstStart) {
    AnalyticsManager& hub = MakeHub([](AnalyticsManager& scene) {
        scene.GooglePlayId = "com.maker.game";
        scene.AppStoreId = "id123";
    });
    EXPECT_EQ(clients.Take(), (Calls{"GA init", "GA max errors 100"}));
    EXPECT_TRUE(hub.IsGameAnalyticsInitialized());
    EXPECT_FALSE(hub.IsAppsFlyerInitialized());

    Frame();
    EXPECT_EQ(clients.Take(), (Calls{"AF debug off", "AF init [] [com.maker.game]", "AF start"}));
    EXPECT_TRUE(hub.IsAppsFlyerInitialized());
    EXPECT_EQ(clients.receiver, &hub) << "the hub receives the attribution callbacks";
    EXPECT_FALSE(hub.IsInvoking("LogAppLaunchEvent"))
        << "with Firebase in the set nothing raises the launch event";

    hub.InitAnalyticServices();
    EXPECT_TRUE(clients.Take().empty()) << "GameAnalytics starts once";
    hub.InitAppsFlyer();
    EXPECT_EQ(clients.Take(), (Calls{"AF debug off", "AF init [] [com.maker.game]", "AF start"}))
        << "AppsFlyer starts again";
}

// One set of service flags with the outcome expected from it. The name becomes the suffix of the
// generated test.
struct ServicesCase {
    const char* name;
    eAnalyticsServices services;
    bool gameAnalytics;
    bool launchEventScheduled;
};

class AnalyticsHubServices : public AnalyticsHub,
                             public ::testing::WithParamInterface<ServicesCase> {};

// Sends the same five reports under each flag set and builds the expected record piece by piece,
// adding the lines that depend on the GameAnalytics flag only where the case has it on.
TEST_P(AnalyticsHubServices, TheFlagsDecideWhatStartsAndWhatIsSent) {
    const ServicesCase& c = GetParam();
    AnalyticsManager& hub =
        MakeHub([&](AnalyticsManager& scene) { scene.AnalyticsServices = c.services; });
    Frame();
    EXPECT_EQ(hub.IsGameAnalyticsInitialized(), c.gameAnalytics);
    EXPECT_TRUE(hub.IsAppsFlyerInitialized()) << "AppsFlyer starts whatever its flag holds";
    EXPECT_EQ(hub.IsInvoking("LogAppLaunchEvent"), c.launchEventScheduled);
    clients.Take();

    hub.LogEvent("Menu", "Play", "None", 3);
    hub.LogGAException("Load", "boom", "at Load()");
    hub.LogInterstitialShownSuccess("end");
    hub.LogRewardVideoShownSuccess("reward");
    hub.LogAppsFlyerEvent("level_complete", {{"level", "3"}});
    Calls expected;
    if (c.gameAnalytics) {
        // The cap was set to 100 at start-up and an exception raises it by 5 before its entry is
        // logged, hence 105 first and the entry second.
        expected = {"GA design Menu:Play:None 3", "GA max errors 105",
                    "GA log entry Load Error: boom | at Load() | exception",
                    "GA design ad_show:interstitial:true 0"};
    }
    // Expected for every flag set, unlike the ":true" event before it. It carries no value, so no
    // number follows the id.
    expected.emplace_back("GA design ad_show:interstitial:end");
    if (c.gameAnalytics) {
        expected.emplace_back("GA design ad_show:rewardVideo:True 0");
    }
    expected.emplace_back("GA design ad_show:rewardVideo:reward");
    // Also expected in the NoAppsFlyer case: AppsFlyer has started there too, and its start is
    // what lets events through.
    expected.emplace_back("AF event level_complete {level: 3}");
    EXPECT_EQ(clients.Take(), expected);
}

// 252 is 11111100 in binary, so taking away one of its powers of two clears just that flag: 252 -
// 16 = 236 leaves 4, 8, 32, 64 and 128 set.
INSTANTIATE_TEST_SUITE_P(
    Flags, AnalyticsHubServices,
    ::testing::Values(
        ServicesCase{"All", eAnalyticsServices::ALL, true, false},
        ServicesCase{"NoGameAnalytics", static_cast<eAnalyticsServices>(252 - 16), false, false},
        ServicesCase{"NoAppsFlyer", static_cast<eAnalyticsServices>(252 - 64), true, false},
        ServicesCase{"NoFirebase", static_cast<eAnalyticsServices>(252 - 8), true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AnalyticsHub, WithoutFirebaseTheLaunchEventRunsTwoSecondsLaterAndSendsNothing) {
    AnalyticsManager& hub = StartedHub([](AnalyticsManager& scene) {
        scene.AnalyticsServices = static_cast<eAnalyticsServices>(252 - 8);
    });
    // 150 frames of 1/60 s make 2.5 s, enough to outlast the two-second delay. Afterwards the call
    // must no longer be pending, and the record must still be empty.
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
    }
    EXPECT_FALSE(hub.IsInvoking("LogAppLaunchEvent"));
    EXPECT_TRUE(clients.Take().empty());
}

// Three texts, each of which may be absent (nullopt) or present but empty, and the id they must
// produce.
struct IdCase {
    OptionalText category;
    OptionalText action;
    OptionalText label;
    const char* id;
};

TEST_F(AnalyticsHub, DesignEventIdsTellAnAbsentTextFromAnEmptyOne) {
    AnalyticsManager& hub = StartedHub();
    // The rule behind the table: the id starts with the category, or with nothing if that is
    // absent. A present action adds a colon and its text, and a label is added the same way only
    // if there is an action. So C, absent, L gives "C", while C with an empty action and no label
    // gives "C:".
    const IdCase cases[] = {
        {"C", "B", "L", "C:B:L"},
        {"C", "B", std::nullopt, "C:B"},
        {"C", std::nullopt, "L", "C"},
        {"C", std::nullopt, std::nullopt, "C"},
        {"C", "", "", "C::"},
        {"C", "", std::nullopt, "C:"},
        {std::nullopt, std::nullopt, "L", ""},
        {std::nullopt, "B", "L", ":B:L"},
        {"", "", "", "::"},
    };
    for (const IdCase& c : cases) {
        // 1.5 has an exact 32-bit form, so the printed value can be compared as text.
        hub.LogGameAnalyticsEvent(c.category, c.action, c.label, 1.5F);
        EXPECT_EQ(clients.Take(), Calls{"GA design " + std::string(c.id) + " 1.5"}) << c.id;
    }
}

TEST_F(AnalyticsHub, LogEventConvertsItsValueAndNeverSendsTheLaunchCategory) {
    AnalyticsManager& hub = StartedHub();
    // This category name is filtered out by LogEvent itself, so no call reaches the clients even
    // though GameAnalytics is running.
    hub.LogEvent("LogAppLaunchEvent", "a", "b", 1);
    EXPECT_TRUE(clients.Take().empty());
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold, so it becomes
    // 16777216. The recorder prints six significant digits, which gives 1.67772e+07.
    hub.LogEvent("Big", "Value", "None", 16777217);
    EXPECT_EQ(clients.Take(), Calls{"GA design Big:Value:None 1.67772e+07"})
        << "a 32-bit float carries the value";
}

// One win gives two calls, a design event and then a progression event, with the level padded to
// two digits. Parts with no text of their own read "None", and the rating passed to LogRateUsEvent
// doesn't appear in the event, whose value is 0.
TEST_F(AnalyticsHub, TheOfferedOperationsBuildTheirFixedIds) {
    AnalyticsManager& hub = StartedHub();
    hub.LevelCompleted();
    hub.LogRateUsEvent("Rated", 4);
    hub.LogRateUsEvent("Later");
    hub.LogOpenUrlEvent();
    hub.OnApplicationPause(true);
    hub.OnApplicationPause(false);
    EXPECT_EQ(
        clients.Take(),
        (Calls{"GA design LevelCompleted:LevelId:01 0", "GA progression Complete 01",
               "GA design RateUs:Rated:None 0", "GA design RateUs:Later:None 0",
               "GA design OpenUrlAppPage:None:None 0", "GA design OnApplicationPause:True:None 0",
               "GA design OnApplicationPause:False:None 0"}));

    // The level is read from the prefs on each call, so the hub already running reports 07 instead
    // of the earlier 01.
    Prefs::Write(PrefKeys::LevelNumber, 7);
    hub.LevelCompleted();
    EXPECT_EQ(clients.Take(),
              (Calls{"GA design LevelCompleted:LevelId:07 0", "GA progression Complete 07"}));
}

// Goes through the engine instead of calling the hub. No frame is stepped, so the notice must
// reach the hub within SetApplicationPaused itself.
TEST_F(AnalyticsHub, TheEngineTellsTheHubOfTheApplicationGoingAwayAndComingBack) {
    StartedHub();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(clients.Take(), (Calls{"GA design OnApplicationPause:True:None 0",
                                     "GA design OnApplicationPause:False:None 0"}));
}

// One kind of ad: the hub method that reports it, the GameAnalytics events expected each time, and
// the AppsFlyer events expected on top when the hub is set to send them.
struct AdCase {
    const char* name;
    void (AnalyticsManager::*shown)(const std::string&);
    Calls designEvents;
    Calls appsFlyerEvents;
};

class AnalyticsHubAds : public AnalyticsHub, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AnalyticsHubAds, AnAdShownSendsItsEventsAndMapsInOrder) {
    const AdCase& c = GetParam();
    // Both settings run in one engine, each with its own hub. The AppsFlyer lines are appended
    // after the design events, so the comparison also fixes the order between the two services.
    for (const bool appsFlyer : {false, true}) {
        AnalyticsManager& hub =
            StartedHub([&](AnalyticsManager& scene) { scene.SendAdsEventsAppsFlyer = appsFlyer; });
        (hub.*c.shown)("level_end");
        Calls expected = c.designEvents;
        if (appsFlyer) {
            expected.insert(expected.end(), c.appsFlyerEvents.begin(), c.appsFlyerEvents.end());
        }
        EXPECT_EQ(clients.Take(), expected) << (appsFlyer ? "with" : "without") << " AppsFlyer";
        // Destruction is given a frame to complete, so the old hub is gone before the next pass
        // creates its own.
        engine.Destroy(hub.gameObject());
        Frame();
    }
}

// The texts are compared letter for letter, including "True" for rewarded video beside "true" for
// the others. A banner has one design event without its placement; the other two kinds add a
// second one that ends in the placement.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnalyticsHubAds,
    ::testing::Values(
        AdCase{"Banner",
               &AnalyticsManager::LogBannerShownSuccess,
               {"GA design ad_show:banner:true 0"},
               {"AF event ad_banner {Network: ironSource, Placement: level_end}",
                "AF event ad_show {Network: ironSource, Type: banner, Placement: level_end, "
                "Success: true}"}},
        AdCase{
            "Interstitial",
            &AnalyticsManager::LogInterstitialShownSuccess,
            {"GA design ad_show:interstitial:true 0", "GA design ad_show:interstitial:level_end"},
            {"AF event ad_intersititial {Network: ironSource, Placement: level_end}",
             "AF event ad_show {Network: ironSource, Placement: level_end, Success: true}"}},
        AdCase{"RewardedVideo",
               &AnalyticsManager::LogRewardVideoShownSuccess,
               {"GA design ad_show:rewardVideo:True 0", "GA design ad_show:rewardVideo:level_end"},
               {"AF event ad_reward {Network: ironSource, Placement: level_end}",
                "AF event ad_show {Network: ironSource, Type: reward, Placement: level_end, "
                "Success: true}"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AnalyticsHub, AnAdShownOnTheNetworksThreadIsSentOnTheNextFrame) {
    AnalyticsManager& hub = StartedHub();
    std::thread network([&] { hub.LogRewardVideoShownSuccess("menu"); });
    // Joining first means the network's thread has finished its call before the record is read.
    // The hub must have kept the report by then, since the next frame sends it from the test's
    // thread.
    network.join();
    EXPECT_TRUE(clients.Take().empty()) << "nothing is sent from the network's thread";
    Frame();
    EXPECT_EQ(clients.Take(), (Calls{"GA design ad_show:rewardVideo:True 0",
                                     "GA design ad_show:rewardVideo:menu"}));
}

TEST_F(AnalyticsHub, AppsFlyerEventsWaitForItsStartAndExceptionsRaiseTheErrorCap) {
    // MakeHub rather than StartedHub, because the test needs the moment between activation and the
    // first frame, when AppsFlyer isn't running yet.
    AnalyticsManager& hub = MakeHub();
    clients.Take();
    hub.LogAppsFlyerEvent("early", {{"a", "b"}});
    EXPECT_TRUE(clients.Take().empty()) << "dropped before AppsFlyer has started";
    Frame();
    clients.Take();
    // The same exception twice is logged twice, and each one lifts the cap by 5 from where it
    // stands: 100, 105, 110.
    hub.LogGAException("Save", "disk full", "");
    hub.LogGAException("Save", "disk full", "");
    EXPECT_EQ(clients.Take(),
              (Calls{"GA max errors 105", "GA log entry Save Error: disk full |  | exception",
                     "GA max errors 110", "GA log entry Save Error: disk full |  | exception"}));
}

TEST_F(AnalyticsHub, AttributionCallbacksGoToAppsFlyersLoggerWithTheirTags) {
    AnalyticsManager& hub = StartedHub();
    // The recorder kept this pointer when AppsFlyer was started. Taking the start-up calls clears
    // the list but not the pointer, so the test can play the part of the SDK calling back.
    BrimoSDKSlim::IAppsFlyerConversionData& receiver = *clients.receiver;
    receiver.onConversionDataSuccess(R"({"af_status":"Organic"})");
    receiver.onConversionDataFail("timeout");
    receiver.onAppOpenAttribution(R"({"link":"x"})");
    receiver.onAppOpenAttributionFailure("no link");
    EXPECT_EQ(clients.Take(), (Calls{R"(AF log didReceiveConversionData {"af_status":"Organic"})",
                                     "AF log didReceiveConversionDataWithError timeout",
                                     R"(AF log onAppOpenAttribution {"link":"x"})",
                                     "AF log onAppOpenAttributionFailure no link"}));
    // The receiver is the hub seen through its base class, not a separate object, so it is valid
    // only as long as the hub lives.
    EXPECT_EQ(&receiver, &hub);
}

TEST_F(AnalyticsHub, KvBuildersKeepOneTypedValue) {
    AnalyticsManager& hub = StartedHub();
    // A literal is a const char*, which C++ converts to bool in preference to std::string. Without
    // an overload that catches it, "banner" would end up as a true flag.
    const BrimoSDKSlim::kv text = hub.kv("Type", "banner");
    EXPECT_TRUE(text.IsString && !text.IsLong && !text.IsDouble);
    EXPECT_EQ(text.valueString, "banner") << "a text literal stays a text";
    const BrimoSDKSlim::kv yes = hub.kv("Shown", true);
    EXPECT_EQ(yes.valueString, "True");
    EXPECT_EQ(hub.kv("Shown", false).valueString, "False");
    // Whole numbers go to the long field and floats to the double field; the fields not in use
    // stay at their empty values.
    const BrimoSDKSlim::kv count = hub.kv("Count", 3);
    EXPECT_TRUE(count.IsLong && !count.IsString && count.valueString.empty());
    EXPECT_EQ(count.valueLong, 3);
    const BrimoSDKSlim::kv real = hub.kv("Ratio", 0.5F);
    EXPECT_TRUE(real.IsDouble && !real.IsLong && real.valueLong == 0);
    EXPECT_EQ(real.key, "Ratio");

    BrimoSDKSlim::kv cleared = real;
    cleared.ClearValues();
    BrimoSDKSlim::AnalyticsParameters parameters{{"kept", std::string("old")}};
    // Covers the merge rules in one list: a key already in the map keeps its old value, the first
    // of two equal keys wins (4, not 9), and a pair whose values were cleared adds nothing.
    const BrimoSDKSlim::kv entries[] = {hub.kv("kept", "new"), hub.kv("level", 4),
                                        hub.kv("level", 9), cleared, hub.kv("ratio", 0.25F)};
    hub.setFbParametersList(parameters, entries);
    EXPECT_EQ(parameters,
              (BrimoSDKSlim::AnalyticsParameters{
                  {"kept", std::string("old")}, {"level", std::int64_t{4}}, {"ratio", 0.25}}));

    Prefs::Write(PrefKeys::LevelNumber, 5);
    // Fills the dictionary from the level in the prefs at this moment, which is why the 5 is
    // written first.
    hub.InitAppMetricaParamsDic();
    EXPECT_EQ(hub.AppMetricaParams(), (BrimoSDKSlim::AnalyticsParameters{{"level", 5}}));
    EXPECT_EQ(hub.GetFacebookAppIds(), "");
    hub.StateChange();
    EXPECT_TRUE(hub.statechanged);
    EXPECT_TRUE(clients.Take().empty());
}

// The hub is the current event log only between its creation and its destruction. Callers must
// fetch the pointer each time and check it for null, not hold on to it.
TEST_F(AnalyticsHub, CodeBelowTheHubReportsThroughTheEventLogWhileTheHubLives) {
    EXPECT_EQ(BrimoSDKSlim::EventLog::Current(), nullptr);
    AnalyticsManager& hub = StartedHub();
    ASSERT_NE(BrimoSDKSlim::EventLog::Current(), nullptr);
    BrimoSDKSlim::EventLog::Current()->LogEvent("Native", "Other_Game", "Click", 0);
    EXPECT_EQ(clients.Take(), Calls{"GA design Native:Other_Game:Click 0"});
    engine.Destroy(hub.gameObject());
    Frame();
    EXPECT_EQ(BrimoSDKSlim::EventLog::Current(), nullptr);
}

// Calls each operation on a started hub, so a silent record can't be put down to services that
// weren't running. The global ::AnalyticsManager near the end is a different class from the
// BrimoSDKSlim one named at the top.
TEST_F(AnalyticsHub, TheOperationsThatDoNothingHereSendNothing) {
    AnalyticsManager& hub = StartedHub();
    const std::pair<std::string, BrimoSDKSlim::AnalyticsValue> pair{"rate_result", 3};
    hub.InitFirebase();
    hub.OnFirebaseRemotConfigUpdated(1);
    hub.OnGameAnalyticsInitialized();
    hub.OnFacebookAnalyticsInitialized();
    hub.LogAppLaunchEvent();
    hub.LevelLoaded();
    hub.LevelStarted();
    hub.LevelFailed();
    hub.LevelContinued();
    hub.LogAppMetricaEvent("rate_us", {&pair, 1});
    hub.LogScreen("Menu");
    hub.LogLevelProgress({});
    hub.LogOpenFromNotification("daily");
    hub.LogEventCritical("a", "b", 1);
    hub.SetProperty("k", "v");
    ::AnalyticsManager::GA_Event(GAEvent::Completed, "03");
    FBAnalytics::FacebookEvent(FBAnalytics::FbEvent::Complete, 3);
    FBAnalytics::LogAchieveLevelEvent("03");
    EXPECT_TRUE(clients.Take().empty());
}

}  // namespace
