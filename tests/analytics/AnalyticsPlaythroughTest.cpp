// The game with its real analytics clients, from a fresh data folder, reporting to a collector on
// 127.0.0.1 that checks every request as GameAnalytics' would.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "gamekit/Prefs.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/analytics/GameAnalyticsClient.h"
#include "platform/services/analytics/Outbox.h"
#include "tests/platform/services/analytics/AnalyticsTestSupport.h"
#include "tests/platform/services/analytics/GameAnalyticsCollector.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::services::test::GameAnalyticsCollector;
using engine::services::test::SharedLogCapture;
using engine::services::test::StoredEventIds;
using engine::services::test::WaitUntil;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kGameKey = "loopback-game-key";
constexpr const char* kSecret = "loopback-secret-from-the-environment";
// AppsFlyer has no keys here: its requests are kept, not sent, so only GameAnalytics drains.
const std::string kGameAnalytics(engine::services::GameAnalyticsClient::kService);
// Goes into the configuration file while the environment holds kSecret, the one the collector is
// built with. The log is later searched for both.
constexpr const char* kConfiguredSecret = "configured-secret-replaced-by-the-environment";

class AnalyticsPlaythrough : public ::testing::Test {
protected:
    // The collector is a member and already listening here, so its address can go into the
    // configuration. The file and the environment variable must both be ready before a session
    // starts.
    AnalyticsPlaythrough() {
        config_.Write("config.json", std::string(R"({
  "analytics.gameAnalytics.gameKey": ")") +
                                         kGameKey + R"(",
  "analytics.gameAnalytics.secretKey": ")" +
                                         kConfiguredSecret + R"(",
  "analytics.gameAnalytics.url": ")" + collector.BaseUrl() +
                                         R"(",
  "analytics.sendIntervalMs": "0"
})");
        setenv("DOORBELL_DASH_GAMEANALYTICS_SECRET", kSecret, 1);
    }
    // The environment belongs to the whole process, so the variable would otherwise stay set for
    // tests that run later.
    ~AnalyticsPlaythrough() override { unsetenv("DOORBELL_DASH_GAMEANALYTICS_SECRET"); }

    // Each call uses the same data folder, so a second session in one test continues from what the
    // first one stored. The fixed seed keeps the runs repeatable. The result can be null, which
    // the tests check before stepping.
    std::unique_ptr<GameSession> Start(bool autoplay, bool acceptConsent, bool careless = false) {
        GameOptions options;
        options.headless = true;
        options.assetsFolder = GAME_ASSETS_FOLDER;
        options.dataFolder = data_.path();
        options.configFile = config_.path() / "config.json";
        options.autoplay = autoplay;
        options.acceptConsent = acceptConsent;
        options.careless = careless;
        options.seed = 5;
        return GameSession::Start(options, urls_);
    }

    std::filesystem::path OutboxFile() const {
        return data_.path() / engine::services::Outbox::kFileName;
    }

    // The design and progression ids the collector took, each with how often its event came.
    std::map<std::string, int> CollectedIdsByEvent() const {
        // Counts by event_uuid, which identifies a single event, so a count of 2 means that one
        // event was delivered twice. Events without the field are counted together under an empty
        // key.
        std::map<std::string, int> copies;
        for (const nlohmann::json& event : collector.Collected()) {
            ++copies[event.value("event_uuid", std::string())];
        }
        return copies;
    }
    // As when the player leaves the game: the session ends and everything is stored.
    static void GoToTheBackground(GameSession& session) {
        // Only for a session whose analytics clients already exist, since the pointer from Find is
        // used directly.
        session.engine()
            .System<engine::OutsideServices>()
            .Find<BrimoSDKSlim::ServiceAnalyticsClients>()
            ->Pump(true);
    }

    // Events that have no event_id, such as the end of a session, are left out. Repeated ids are
    // kept so that callers can count them.
    std::vector<std::string> CollectedEventIds() const {
        std::vector<std::string> ids;
        for (const nlohmann::json& event : collector.Collected()) {
            if (event.contains("event_id")) {
                ids.push_back(event.value("event_id", std::string()));
            }
        }
        return ids;
    }

    // Sessions are locals of the tests, so they are destroyed before the collector, the folders
    // and the URL opener that they use.
    SharedLogCapture log;
    GameAnalyticsCollector collector{kGameKey, kSecret};
    testing_support::TempFolder data_;
    testing_support::TempFolder config_;
    engine::services::RecordingUrlOpener urls_;
};

TEST_F(AnalyticsPlaythrough, NothingIsStoredOrSentBeforeConsent) {
    std::unique_ptr<GameSession> session = Start(false, false);
    ASSERT_NE(session, nullptr);
    // 600 frames are ten seconds of game time with the consent question left unanswered.
    for (int frame = 0; frame < 600; ++frame) {
        session->Step(kFrame);
    }
    EXPECT_EQ(Prefs::Read(PrefKeys::ConsentPopUp), 0);
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
    EXPECT_EQ(collector.InitCalls(), 0);
    EXPECT_EQ(collector.BatchesReceived(), 0);
    EXPECT_EQ(session->engine()
                  .System<engine::OutsideServices>()
                  .Find<engine::services::AppsFlyerClient>(),
              nullptr);
    // Destroying the session is how the game quits, another moment at which something could be
    // written to disk.
    session.reset();
    EXPECT_FALSE(std::filesystem::exists(OutboxFile())) << "not even on quitting";

    // Same data folder, but this time consent is accepted. This half shows that the silence above
    // came from the missing consent and not from a broken setup.
    session = Start(false, true);
    for (int frame = 0; frame < 120; ++frame) {
        session->Step(kFrame);
    }
    EXPECT_GT(Prefs::Read(PrefKeys::ConsentPopUp), 0);
    EXPECT_TRUE(std::filesystem::exists(OutboxFile()));
    EXPECT_NE(session->engine()
                  .System<engine::OutsideServices>()
                  .Find<engine::services::AppsFlyerClient>(),
              nullptr)
        << "the cross-promotion code finds the started AppsFlyer client";
    // No frames are stepped while waiting, so the batch has to go out independently of the game
    // loop.
    EXPECT_TRUE(WaitUntil([&] { return collector.BatchesReceived() > 0; }))
        << "the session's start is sent once consent is on record";
}

TEST_F(AnalyticsPlaythrough, EveryLevelsStartAndWinArriveExactlyOnce) {
    std::unique_ptr<GameSession> session = Start(true, false);
    ASSERT_NE(session, nullptr);
    // At most 216000 frames, one hour of game time, so a run that gets stuck fails at the next
    // check instead of hanging.
    for (int frame = 0; frame < 60 * 3600 && !session->finishedWith(); ++frame) {
        session->Step(kFrame);
    }
    ASSERT_EQ(session->finishedWith(), 0);
    GoToTheBackground(*session);
    // The outbox must be empty before the session is closed, otherwise late events would look like
    // missing ones. Only GameAnalytics events are counted, because the AppsFlyer ones stay stored.
    ASSERT_TRUE(WaitUntil([&] { return StoredEventIds(OutboxFile(), kGameAnalytics).empty(); },
                          std::chrono::seconds(60)))
        << StoredEventIds(OutboxFile(), kGameAnalytics).size() << " events were not delivered";
    session.reset();

    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(collector.Problems().empty()) << collector.Problems().front();
    for (const auto& [eventId, copies] : CollectedIdsByEvent()) {
        EXPECT_EQ(copies, 1) << "event " << eventId;
    }
    std::map<std::string, int> ids;
    for (const std::string& id : CollectedEventIds()) {
        ++ids[id];
    }
    // The eight levels, then the bonus street, which plays on the level number it wrapped to.
    for (const char* level : {"02", "03", "04", "05", "06", "07", "08"}) {
        // Looking up a missing id inserts it with 0, so a level that was never reported fails the
        // comparison.
        EXPECT_EQ(ids["LevelStarted:LevelId:" + std::string(level)], 1) << "level " << level;
    }
    // Once for the first level and once for the bonus street.
    EXPECT_EQ(ids["LevelStarted:LevelId:01"], 2);
    for (const auto& [id, copies] : ids) {
        // Searching backwards from position 0 can match only at the very start, so npos means the
        // id doesn't begin with this prefix.
        EXPECT_EQ(id.rfind("LevelFailed:", 0), std::string::npos) << id;
    }
    // Eight levels and the bonus street make nine wins, all reported under 01. The progression
    // event below follows the same count.
    EXPECT_EQ(ids["LevelCompleted:LevelId:01"], 9) << "the win's label reads \"LevelNumber\"";
    EXPECT_EQ(ids["Complete:01"], 9);
    EXPECT_FALSE(log.CountContaining(kSecret) > 0 || log.CountContaining(kConfiguredSecret) > 0)
        << "no key is ever written to the log";
}

// The careless player gets caught, so the run ends with 1 instead of 0. One start, one failure and
// no win must be reported for the first level.
TEST_F(AnalyticsPlaythrough, ACaughtPlayerReportsTheLevelsStartAndFailureOnce) {
    std::unique_ptr<GameSession> session = Start(true, false, true);
    ASSERT_NE(session, nullptr);
    for (int frame = 0; frame < 60 * 3600 && !session->finishedWith(); ++frame) {
        session->Step(kFrame);
    }
    ASSERT_EQ(session->finishedWith(), 1);
    GoToTheBackground(*session);
    ASSERT_TRUE(WaitUntil([&] { return StoredEventIds(OutboxFile(), kGameAnalytics).empty(); }));
    session.reset();

    std::map<std::string, int> ids;
    for (const std::string& id : CollectedEventIds()) {
        ++ids[id];
    }
    EXPECT_EQ(ids["LevelStarted:LevelId:01"], 1);
    EXPECT_EQ(ids["LevelFailed:LevelId:01"], 1);
    EXPECT_EQ(ids["LevelCompleted:LevelId:01"], 0);
    int sessionEnds = 0;
    for (const nlohmann::json& event : collector.Collected()) {
        // The session went to the background and was then closed, yet the collector must hold a
        // single end event.
        sessionEnds += event.value("category", std::string()) == "session_end" ? 1 : 0;
    }
    EXPECT_EQ(sessionEnds, 1) << "going to the background ends the session";
    for (const auto& [eventId, copies] : CollectedIdsByEvent()) {
        EXPECT_EQ(copies, 1) << "event " << eventId;
    }
}

}  // namespace
