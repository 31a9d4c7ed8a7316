/*
 * Runs a GameAnalyticsClient with an outbox on disk against the local collector, and checks what
 * arrives, what stays stored and what is logged. Events pass from the client into the outbox, are
 * committed to its file, and leave it once their batch is delivered or dropped. Sending goes on
 * beside the test, so the tests wait for a condition with WaitUntil before they compare totals.
 * Those totals include one user event for each session, which is why 40 steps make 41 events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/services/analytics/GameAnalyticsClient.h"
#include "platform/services/analytics/Outbox.h"
#include "tests/platform/services/TestFiles.h"
#include "tests/platform/services/analytics/AnalyticsTestSupport.h"
#include "tests/platform/services/analytics/GameAnalyticsCollector.h"

namespace engine::services {
namespace {

using test::Answer;
using test::CutShort;
using test::GameAnalyticsCollector;
using test::Late;
using test::Reply;
using test::StoredEventIds;
using test::WaitUntil;

constexpr int kEvents = 40;

class GameAnalyticsDeliveryTest : public ::testing::Test {
protected:
    // The two keys have to equal the ones given to the collector: the game key is part of the
    // request path and the secret key signs the body.
    GameAnalyticsConfig Config(const std::string& baseUrl) const {
        GameAnalyticsConfig config;
        config.gameKey = "test-game-key";
        config.secretKey = "test-secret-key";
        config.baseUrl = baseUrl;
        config.device.userId = "player-1";
        config.device.build = "1.2.3";
        config.sessionNum = 3;
        config.delivery = test::QuickDelivery();
        return config;
    }

    // A frame's worth of design events "Step:<i>", plus the session's user event.
    void LogSteps(GameAnalyticsClient& client, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(client.AddDesignEvent("Step:" + std::to_string(i), i * 0.5));
        }
        outbox_->Commit();
    }

    // Reads the outbox file and not the client's counters, so it tells what a restart would find.
    bool OutboxEmpty() const { return StoredEventIds(outbox_->File()).empty(); }

    // How many times each design event arrived, and under how many different event ids.
    static void ExpectEachStepOnce(const GameAnalyticsCollector& collector, int count,
                                   bool repeatsAllowed) {
        std::map<std::string, std::set<std::string>> idsByStep;
        std::size_t arrivals = 0;
        for (const nlohmann::json& event : collector.Collected()) {
            if (event.value("category", "") == "design") {
                // Collecting the ids in a set separates a repeat from a duplicate. "Step:3"
                // arriving twice under one uuid leaves one id and two arrivals; under two uuids it
                // leaves two ids, which fails even where repeats are allowed.
                idsByStep[event.value("event_id", "")].insert(event.value("event_uuid", ""));
                ++arrivals;
            }
        }
        ASSERT_EQ(idsByStep.size(), static_cast<std::size_t>(count));
        for (const auto& [step, ids] : idsByStep) {
            EXPECT_EQ(ids.size(), 1u) << step << " was sent as different events";
        }
        if (!repeatsAllowed) {
            EXPECT_EQ(arrivals, static_cast<std::size_t>(count));
        }
    }

    test::TempFolder folder_;
    test::SharedLogCapture log_;
    // Declared after the folder and the log capture, so the outbox is destroyed before both of
    // them.
    std::unique_ptr<Outbox> outbox_ = Outbox::Open(folder_.Path());
};

struct ExchangeCase {
    const char* name;
    std::vector<Reply> firstAnswers;
    bool delivered;       // Otherwise the batch is dropped as bad.
    bool repeatsAllowed;  // The collector may have kept a batch whose answer never arrived.
};

class GameAnalyticsExchangeTest : public GameAnalyticsDeliveryTest,
                                  public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(GameAnalyticsExchangeTest, EveryEventArrivesOnceByIdOrIsDroppedWhenRejected) {
    const ExchangeCase& scenario = GetParam();
    GameAnalyticsCollector collector("test-game-key", "test-secret-key");
    collector.ScriptEvents(scenario.firstAnswers);
    {
        GameAnalyticsClient client(*outbox_, Config(collector.BaseUrl()));
        LogSteps(client, kEvents);
        // The file and the counters are separate views of the same delivery. Waiting for both
        // keeps the checks below from depending on which one changes first.
        ASSERT_TRUE(WaitUntil([&] {
            return OutboxEmpty() && client.Counters().delivered + client.Counters().dropped ==
                                        static_cast<std::uint64_t>(kEvents + 1);
        }));
        const DeliveryCounters counters = client.Counters();
        EXPECT_EQ(counters.stored, static_cast<std::uint64_t>(kEvents + 1));
        EXPECT_EQ(counters.lastResult,
                  scenario.delivered ? DeliveryResult::Delivered : DeliveryResult::Rejected);
    }
    EXPECT_EQ(collector.Problems(), std::vector<std::string>{});
    // One init call is expected in each case, so sending a batch again must not repeat the init.
    EXPECT_EQ(collector.InitCalls(), 1);
    if (scenario.delivered) {
        ExpectEachStepOnce(collector, kEvents, scenario.repeatsAllowed);
        EXPECT_EQ(log_.CountContaining("rejected"), 0u);
    } else {
        EXPECT_TRUE(collector.Collected().empty());
        EXPECT_EQ(collector.BatchesReceived(), 1) << "a rejected batch must not be sent again";
        // The 41 events are the 40 steps and the user event, refused together as a single batch.
        EXPECT_EQ(log_.CountContaining("GameAnalytics: the service rejected 41 events"), 1u);
    }
}

// A plain error status keeps nothing at the collector, so those cases allow no repeats. A stalled
// or cut-short answer may follow a batch that was already kept, and the second sending then gives
// 80 design events under 40 ids. The case names become test names, for which gtest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameAnalyticsExchangeTest,
    ::testing::Values(
        ExchangeCase{"Accepted", {}, true, false},
        ExchangeCase{"ServerErrorThenAccepted", {Answer(500), Answer(503)}, true, false},
        ExchangeCase{"BadBatch", {Answer(400)}, false, false},
        ExchangeCase{"SlowButInTime", {Late(std::chrono::milliseconds(300))}, true, false},
        ExchangeCase{"StalledPastTheTimeout", {Late(std::chrono::milliseconds(2500))}, true, true},
        ExchangeCase{"AnswerCutShort", {CutShort("{\"ok\":")}, true, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameAnalyticsDeliveryTest, EventsWaitWhileTheCollectorIsDownAndArriveOnceItIsBack) {
    int port = 0;
    {
        // This collector exists only to find a port that is free. It is gone at the end of the
        // block, so the client's first attempts reach nobody, and the later collector can take the
        // same port.
        const GameAnalyticsCollector probe("test-game-key", "test-secret-key");
        port = probe.Port();
    }
    GameAnalyticsClient client(*outbox_, Config("http://127.0.0.1:" + std::to_string(port)));
    LogSteps(client, kEvents);
    // Two failures in the log show that the client has already tried again at least once, not just
    // failed the first time.
    ASSERT_TRUE(WaitUntil([&] { return log_.CountContaining("delivery failed") >= 2; }));
    EXPECT_EQ(client.Counters().lastResult, DeliveryResult::WillRetry);
    EXPECT_EQ(StoredEventIds(outbox_->File()).size(), static_cast<std::size_t>(kEvents + 1));

    const GameAnalyticsCollector collector("test-game-key", "test-secret-key", port);
    ASSERT_TRUE(WaitUntil([&] { return OutboxEmpty(); }));
    // Nothing was listening during the failed attempts, so no earlier batch can have been kept and
    // repeats are not allowed.
    ExpectEachStepOnce(collector, kEvents, false);
    EXPECT_EQ(collector.Problems(), std::vector<std::string>{});
}

TEST_F(GameAnalyticsDeliveryTest, ClientTimesAreCorrectedByTheServerClock) {
    GameAnalyticsCollector collector("test-game-key", "test-secret-key");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // One day in seconds. It is far larger than the 60 seconds of slack below, so an uncorrected
    // local time cannot pass by chance.
    const std::int64_t serverAhead = 86400;
    collector.SetInitAnswer(
        Answer(200, R"({"enabled":true,"server_ts":)" + std::to_string(now + serverAhead) + "}"));
    GameAnalyticsClient client(*outbox_, Config(collector.BaseUrl()));
    LogSteps(client, 1);
    // Two events: the session's user event and "Step:0".
    ASSERT_TRUE(WaitUntil([&] { return collector.Collected().size() == 2; }));
    for (const nlohmann::json& event : collector.Collected()) {
        const std::int64_t clientTime = event["client_ts"].get<std::int64_t>();
        // If now were 1000000, the server would report 1086400 and a client time from 1086340 to
        // 1086460 would pass.
        EXPECT_GE(clientTime, now + serverAhead - 60);
        EXPECT_LE(clientTime, now + serverAhead + 60);
        EXPECT_EQ(event["session_num"], 3);
        EXPECT_EQ(event["user_id"], "player-1");
        EXPECT_EQ(event["build"], "1.2.3");
    }
}

TEST_F(GameAnalyticsDeliveryTest, DisabledByInitStopsSendingAndKeepsTheEvents) {
    GameAnalyticsCollector collector("test-game-key", "test-secret-key");
    collector.SetInitAnswer(Answer(200, R"({"enabled":false,"server_ts":1})"));
    {
        GameAnalyticsClient client(*outbox_, Config(collector.BaseUrl()));
        LogSteps(client, 5);
        ASSERT_TRUE(
            WaitUntil([&] { return client.Counters().lastResult == DeliveryResult::Stopped; }));
        // Logged after sending has stopped, to show that new events are still stored.
        LogSteps(client, 5);
        outbox_->Flush();
    }
    EXPECT_EQ(collector.BatchesReceived(), 0);
    // One user event and two rounds of five steps. The Flush above puts the second round in the
    // file before it is counted.
    EXPECT_EQ(StoredEventIds(outbox_->File()).size(), 11u);
    EXPECT_EQ(log_.CountContaining("GameAnalytics: sending stopped"), 1u);
}

TEST_F(GameAnalyticsDeliveryTest, WithoutKeysEventsAreStoredAndCountedAndNothingIsSent) {
    GameAnalyticsCollector collector("test-game-key", "test-secret-key");
    GameAnalyticsConfig config = Config(collector.BaseUrl());
    config.secretKey.clear();
    {
        GameAnalyticsClient client(*outbox_, config);
        EXPECT_FALSE(client.IsConfigured());
        LogSteps(client, 7);
        client.EndSession();
        outbox_->Flush();
        // The user event, seven steps and the session's end event make nine.
        EXPECT_EQ(client.Counters().stored, 9u);
        EXPECT_EQ(client.Counters().lastResult, DeliveryResult::NotConfigured);
    }
    EXPECT_EQ(StoredEventIds(outbox_->File()).size(), 9u);
    EXPECT_EQ(collector.InitCalls(), 0);
    EXPECT_EQ(collector.BatchesReceived(), 0);
}

TEST_F(GameAnalyticsDeliveryTest, StopsAtOnceDuringAnAnswerAndDuringABackoff) {
    GameAnalyticsCollector collector("test-game-key", "test-secret-key");
    GameAnalyticsConfig config = Config(collector.BaseUrl());
    // With both the timeout and the held-back answer at five minutes, neither can end the wait
    // soon. Only a client that breaks off its request can leave the block quickly.
    config.delivery.http.totalTimeout = std::chrono::minutes(5);
    collector.ScriptEvents({Late(std::chrono::minutes(5))});
    {
        GameAnalyticsClient client(*outbox_, config);
        LogSteps(client, 3);
        // The collector counts a batch before it answers, so at this point the client has sent its
        // request and has no answer yet.
        ASSERT_TRUE(WaitUntil([&] { return collector.BatchesReceived() == 1; }));
    }
    // The collector is still holding its answer back: the client did not wait for it.
    EXPECT_EQ(collector.AnswersHeldBack(), 1);

    GameAnalyticsCollector failing("test-game-key", "test-secret-key");
    failing.ScriptEvents({Answer(500)});
    config = Config(failing.BaseUrl());
    // The next attempt is an hour away, so the test can end promptly only if destroying the client
    // interrupts the wait between attempts.
    config.delivery.firstRetryDelay = std::chrono::hours(1);
    config.delivery.maxRetryDelay = std::chrono::hours(1);
    // No steps are logged here: the outbox still holds the first client's events, whose batch was
    // never answered.
    GameAnalyticsClient client(*outbox_, config);
    ASSERT_TRUE(
        WaitUntil([&] { return client.Counters().lastResult == DeliveryResult::WillRetry; }));
}

TEST_F(GameAnalyticsDeliveryTest, SessionsProgressionAndErrorsArriveAsTheCollectorTakesThem) {
    GameAnalyticsCollector collector("test-game-key", "test-secret-key");
    GameAnalyticsClient client(*outbox_, Config(collector.BaseUrl()));
    EXPECT_TRUE(client.AddProgressionEvent(ProgressionStatus::Complete, "01", {}, {}, 120, 2));
    EXPECT_TRUE(
        client.AddErrorEvent(ErrorSeverity::Error, "Load Error: " + std::string(9000, 'x')));
    EXPECT_TRUE(client.AddDesignEvent("ad_show:interstitial:menu"));
    // An empty part between two colons makes the event id invalid.
    EXPECT_FALSE(client.AddDesignEvent("RateUs::None"));
    // The third part is given while the second is empty, which would also leave a gap in the id.
    EXPECT_FALSE(client.AddProgressionEvent(ProgressionStatus::Start, "01", {}, "x"));
    client.EndSession();
    client.StartSession();
    outbox_->Commit();
    // Six events: the first user event, the progression, the error, the design event, the
    // session's end and the second session's user event. The two refused ones must not be among
    // them.
    ASSERT_TRUE(WaitUntil([&] { return collector.Collected().size() == 6; }));
    EXPECT_EQ(collector.Problems(), std::vector<std::string>{});
    EXPECT_EQ(client.Counters().refused, 2u);
    EXPECT_EQ(log_.CountContaining("GameAnalytics: refused"), 2u);

    std::map<std::string, nlohmann::json> byCategory;
    for (const nlohmann::json& event : collector.Collected()) {
        // A later event replaces an earlier one of the same category, so "user" ends up holding
        // the one that arrived last.
        byCategory[event["category"]] = event;
    }
    EXPECT_EQ(byCategory["progression"]["event_id"], "Complete:01");
    EXPECT_EQ(byCategory["progression"]["score"], 120);
    EXPECT_EQ(byCategory["progression"]["attempt_num"], 2);
    // The message had 9012 characters, 12 of prefix and 9000 of filler, and was cut to 8192.
    EXPECT_EQ(byCategory["error"]["message"].get<std::string>().size(), 8192u);
    EXPECT_FALSE(byCategory["design"].contains("value"));
    // Zero is a valid length, as the session lasts only a moment.
    EXPECT_GE(byCategory["session_end"]["length"].get<int>(), 0);
    EXPECT_EQ(byCategory["user"]["session_num"], 4) << "the last user event starts session 4";
    EXPECT_EQ(client.SessionNum(), 4);
}

TEST_F(GameAnalyticsDeliveryTest, ErrorEventsPastTheSessionsCapAreRefusedWithOneLogLine) {
    GameAnalyticsConfig config = Config("https://localhost");
    config.secretKey.clear();
    GameAnalyticsClient client(*outbox_, config);
    client.SetMaxErrorEventsPerSession(2);
    const auto error = [&] { return client.AddErrorEvent(ErrorSeverity::Critical, "boom"); };
    EXPECT_TRUE(error());
    EXPECT_TRUE(error());
    EXPECT_FALSE(error());
    EXPECT_FALSE(error());
    EXPECT_EQ(log_.CountContaining("error events this session"), 1u);

    // The cap goes from 2 to 3. Two errors were accepted and two refused by now, so one more
    // getting through shows that refused errors do not use up the cap.
    client.SetMaxErrorEventsPerSession(client.MaxErrorEventsPerSession() + 1);
    EXPECT_TRUE(error()) << "a raised cap lets one more through";
    EXPECT_FALSE(error());

    client.EndSession();
    client.StartSession();
    EXPECT_TRUE(error()) << "each session has its own count";
    outbox_->Flush();
    // Two refusals under the first cap and one under the raised cap. All three fall in the same
    // session, which is why a single log line is expected.
    EXPECT_EQ(client.Counters().refused, 3u);
    EXPECT_EQ(log_.CountContaining("error events this session"), 1u);
}

}  // namespace
}  // namespace engine::services
