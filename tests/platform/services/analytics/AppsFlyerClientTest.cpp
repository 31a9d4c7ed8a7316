/*
 * Runs a real AppsFlyerClient on an outbox in a temporary folder against a local HTTP server that
 * plays the service. A request is logged, committed or flushed to the outbox and then sent in the
 * background, so the tests wait on the client's counters, the stored rows or the receiver of a
 * click's link. Together they show which answers remove an event from the outbox, which keep it
 * for another attempt, and that a click gets a store link either way.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/services/analytics/AppsFlyerClient.h"
#include "platform/services/analytics/Outbox.h"
#include "tests/platform/services/TestFiles.h"
#include "tests/platform/services/analytics/AnalyticsTestSupport.h"
#include "tests/platform/services/analytics/ScriptedServer.h"

namespace engine::services {
namespace {

using test::ReceivedRequest;
using test::Reply;
using test::StoredEventIds;
using test::WaitUntil;

// Carries a referrer that the plain store link lacks, so a test can tell which of the two the
// client handed back.
constexpr const char* kGeneratedLink =
    "market://details?id=com.maker.other&referrer=af_tranid%3Dgenerated";

// AppsFlyer's side: the events API, and the click and impression links, which it answers with a
// redirect to the store page it generated.
class FakeAppsFlyer {
public:
    // Passing a port lets a test bring the service up at an address where the client has already
    // failed to connect.
    explicit FakeAppsFlyer(int port = 0)
        : server_([this](const ReceivedRequest& request) { return Answer(request); }, port) {}

    std::string BaseUrl() const { return server_.BaseUrl(); }
    int Port() const { return server_.Port(); }

    // One status is used up by each in-app event request. Clicks and impressions leave the script
    // alone, and once it is empty the events are answered with 200.
    void ScriptEvents(std::vector<int> statuses) {
        std::lock_guard lock(mutex_);
        eventStatuses_.assign(statuses.begin(), statuses.end());
    }
    std::vector<ReceivedRequest> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    Reply Answer(const ReceivedRequest& request) {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is chosen, so requests that are going to fail are seen by the
        // tests too.
        received_.push_back(request);
        if (request.path.starts_with("/click/")) {
            return test::Redirect(kGeneratedLink);
        }
        int status = 200;
        if (request.path.starts_with("/inappevent/") && !eventStatuses_.empty()) {
            status = eventStatuses_.front();
            eventStatuses_.pop_front();
        }
        return test::Answer(status, "ok");
    }

    mutable std::mutex mutex_;
    std::deque<int> eventStatuses_;
    std::vector<ReceivedRequest> received_;
    // Declared last: the server's handler uses the members above, so they must exist before it
    // starts and outlive it when the object is destroyed.
    test::ScriptedServer server_;
};

class AppsFlyerClientTest : public ::testing::Test {
protected:
    AppsFlyerConfig Config(const std::string& baseUrl) const {
        AppsFlyerConfig config;
        config.devKey = "test-dev-key";
        config.identity = {"com.maker.game", "1415211453000-6513894", "", ""};
        // All three addresses lead to the same server, which tells the kinds of request apart by
        // the first part of the path.
        config.eventsBaseUrl = baseUrl;
        config.clickBaseUrl = baseUrl + "/click";
        config.impressionBaseUrl = baseUrl + "/impression";
        config.delivery = test::QuickDelivery();
        return config;
    }

    // Polls like the game's frames until the receiver has been called.
    std::string ClickAndWaitForLink(AppsFlyerClient& client) {
        // Filled in by the receiver. An empty link means that no answer has come yet, so the loop
        // below goes on polling until there is text in it.
        std::string link;
        EXPECT_TRUE(client.AttributeCrossPromotionClick(
            "com.maker.other", "Native", {{"af_sub1", "Menu"}, {"custom_para", "Native"}},
            [&link](const std::string& generated) { link = generated; }));
        outbox_->Commit();
        EXPECT_TRUE(WaitUntil([&] {
            client.Poll();
            return !link.empty();
        }));
        return link;
    }

    // The order matters at the end of a test: the outbox is destroyed before the folder that holds
    // its file. The clients are locals of the tests, so they are gone before the outbox they refer
    // to.
    test::TempFolder folder_;
    test::SharedLogCapture log_;
    std::unique_ptr<Outbox> outbox_ = Outbox::Open(folder_.Path());
};

TEST_F(AppsFlyerClientTest, InAppEventsArriveWithTheDevKeyAndTheirValues) {
    FakeAppsFlyer appsFlyer;
    // Only the first request fails. One of the two events is therefore sent twice, which makes
    // three requests for two deliveries.
    appsFlyer.ScriptEvents({500});
    AppsFlyerClient client(*outbox_, Config(appsFlyer.BaseUrl()));
    ASSERT_TRUE(client.LogEvent("ad_reward", {{"Network", "ironSource"}, {"Placement", "end"}}));
    ASSERT_TRUE(client.LogEvent("rate_us", {}));
    outbox_->Commit();
    ASSERT_TRUE(WaitUntil([&] { return client.Counters().delivered == 2; }));

    // A set, because the retry may change the order in which the events get through and repeats
    // one of them.
    std::set<std::string> delivered;
    int requests = 0;
    for (const ReceivedRequest& request : appsFlyer.Received()) {
        ++requests;
        EXPECT_EQ(request.path, "/inappevent/com.maker.game");
        EXPECT_EQ(request.Header("authentication"), "test-dev-key");
        const nlohmann::json body = nlohmann::json::parse(request.body);
        EXPECT_EQ(body["appsflyer_id"], "1415211453000-6513894");
        EXPECT_EQ(body["af_events_api"], "true");
        EXPECT_TRUE(body["eventValue"].is_string());
        delivered.insert(body["eventName"].get<std::string>() + " " +
                         body["eventValue"].get<std::string>());
    }
    EXPECT_EQ(requests, 3) << "the first answer was a server error";
    // The second entry ends in a space because an event without values carries an empty string.
    EXPECT_EQ(delivered,
              (std::set<std::string>{R"(ad_reward {"Network":"ironSource","Placement":"end"})",
                                     "rate_us "}));
    // The key belongs in the request header and must not turn up in any log line, not even in
    // those about the failed attempt.
    for (const std::string& line : log_.Lines()) {
        EXPECT_EQ(line.find("test-dev-key"), std::string::npos) << line;
    }
}

TEST_F(AppsFlyerClientTest, AClickHandsBackTheStoreLinkAppsFlyerGenerated) {
    FakeAppsFlyer appsFlyer;
    AppsFlyerClient client(*outbox_, Config(appsFlyer.BaseUrl()));
    // Waiting for the link here also settles the order: the click has been answered before the
    // impression is recorded, so it is the first request received.
    EXPECT_EQ(ClickAndWaitForLink(client), kGeneratedLink);
    ASSERT_TRUE(client.RecordCrossPromotionImpression(
        "com.maker.other", "Native", {{"af_sub1", "Menu"}, {"custom_param", "val2"}}));
    outbox_->Commit();
    ASSERT_TRUE(WaitUntil([&] { return client.Counters().delivered == 2; }));

    const std::vector<ReceivedRequest> received = appsFlyer.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].path, "/click/com.maker.other");
    EXPECT_EQ(received[1].path, "/impression/com.maker.other");
    for (const ReceivedRequest& request : received) {
        EXPECT_EQ(request.method, "GET");
        // A missing parameter reads as an empty string, so the checks below fail with a clear
        // message instead of using an invalid iterator.
        const auto param = [&](const char* name) {
            const auto found = request.params.find(name);
            return found == request.params.end() ? std::string() : found->second;
        };
        EXPECT_EQ(param("pid"), "af_cross_promotion");
        EXPECT_EQ(param("c"), "Native");
        EXPECT_EQ(param("af_siteid"), "com.maker.game");
        EXPECT_EQ(param("af_sub1"), "Menu");
        EXPECT_EQ(param("clickid").size(), 36u);
    }
    // The two calls used different names for their own parameter, and each has to arrive under
    // exactly the name it was given.
    EXPECT_EQ(received[0].params.count("custom_para"), 1u);
    EXPECT_EQ(received[1].params.count("custom_param"), 1u);
}

TEST_F(AppsFlyerClientTest, AClickThatCannotBeSentOpensThePlainStoreLinkAndIsKeptForLater) {
    int port = 0;
    {
        // The server lives just long enough to give out a port number. Once it is gone nothing
        // listens there, and connections are refused.
        const FakeAppsFlyer probe;
        port = probe.Port();
    }
    AppsFlyerClient client(*outbox_, Config("http://127.0.0.1:" + std::to_string(port)));
    // The player is not kept waiting for the service: the receiver gets a link made from the
    // promoted app's id alone, while the click itself stays in the outbox.
    EXPECT_EQ(ClickAndWaitForLink(client), "market://details?id=com.maker.other");
    EXPECT_EQ(StoredEventIds(outbox_->File(), "appsflyer.click").size(), 1u);

    // The service comes back on the same port. No further call to the client is made, so it is the
    // client's own retry that delivers the click.
    FakeAppsFlyer appsFlyer(port);
    ASSERT_TRUE(WaitUntil([&] { return client.Counters().delivered == 1; }));
    EXPECT_EQ(appsFlyer.Received().size(), 1u);
    EXPECT_TRUE(StoredEventIds(outbox_->File()).empty());
}

TEST_F(AppsFlyerClientTest, WithoutADevKeyRequestsAreStoredAndClicksGetThePlainLink) {
    FakeAppsFlyer appsFlyer;
    AppsFlyerConfig config = Config(appsFlyer.BaseUrl());
    config.devKey.clear();
    {
        // The client is destroyed before the rows are counted below, which shows that they remain
        // in the file without it.
        AppsFlyerClient client(*outbox_, config);
        EXPECT_FALSE(client.IsConfigured());
        EXPECT_TRUE(client.LogEvent("level_complete", {{"level", "3"}}));
        EXPECT_TRUE(client.RecordCrossPromotionImpression("com.maker.other", "Native", {}));
        EXPECT_EQ(ClickAndWaitForLink(client), "market://details?id=com.maker.other");
        EXPECT_FALSE(client.LogEvent("", {}));
        outbox_->Flush();
        // The event, the impression and the click are stored. The event with the empty name is
        // refused, so it adds to the other counter and leaves no row.
        EXPECT_EQ(client.Counters().stored, 3u);
        EXPECT_EQ(client.Counters().refused, 1u);
        EXPECT_EQ(client.Counters().lastResult, DeliveryResult::NotConfigured);
    }
    EXPECT_EQ(StoredEventIds(outbox_->File()).size(), 3u);
    EXPECT_TRUE(appsFlyer.Received().empty());
}

TEST_F(AppsFlyerClientTest, ARefusedDevKeyStopsSendingAndAnswersWaitingClicksPlainly) {
    FakeAppsFlyer appsFlyer;
    // Unlike a 500, a 401 is not worth repeating with the same key, so the client stops sending
    // altogether.
    appsFlyer.ScriptEvents({401});
    AppsFlyerClient client(*outbox_, Config(appsFlyer.BaseUrl()));
    ASSERT_TRUE(client.LogEvent("app_launch", {}));
    outbox_->Commit();
    ASSERT_TRUE(WaitUntil([&] { return client.Counters().lastResult == DeliveryResult::Stopped; }));
    // This click is made after the stop. It is answered at once with the plain link instead of
    // waiting for a request that will not be sent.
    EXPECT_EQ(ClickAndWaitForLink(client), "market://details?id=com.maker.other");
    outbox_->Flush();
    // Both the refused event and the later click are kept; a bad key says nothing against the
    // events themselves.
    EXPECT_EQ(StoredEventIds(outbox_->File()).size(), 2u);
    // The stop is logged once, although another request was made after it.
    EXPECT_EQ(log_.CountContaining("AppsFlyer: sending stopped (the dev key was refused"), 1u);
}

// The events API answering the first request as scripted and every later one with 200.
struct AppsFlyerExchangeCase {
    // Becomes part of the test's name, so it must be unique among the cases and use only letters,
    // digits and underscores.
    const char* name;
    Reply firstAnswer;
    bool delivered;       // Otherwise the event is dropped as bad.
    bool repeatsAllowed;  // The service may have kept an event whose answer never arrived.
};

class AppsFlyerExchangeTest : public AppsFlyerClientTest,
                              public ::testing::WithParamInterface<AppsFlyerExchangeCase> {};

TEST_P(AppsFlyerExchangeTest, AnInAppEventArrivesOnceOrIsDroppedWhenRejected) {
    const AppsFlyerExchangeCase& c = GetParam();
    std::mutex mutex;
    std::vector<std::string> eventIds;
    bool answered = false;
    test::ScriptedServer server([&](const ReceivedRequest& request) {
        std::lock_guard lock(mutex);
        eventIds.push_back(nlohmann::json::parse(request.body).value("event_uuid", ""));
        // The exchange returns the old value and sets the flag, so the first request sees false
        // and gets the scripted answer, and every later one sees true and gets 200.
        return std::exchange(answered, true) ? test::Answer(200, "ok") : c.firstAnswer;
    });
    AppsFlyerClient client(*outbox_, Config(server.BaseUrl()));
    ASSERT_TRUE(client.LogEvent("level_complete", {{"level", "3"}}));
    // The event has to be in the file before the wait begins; otherwise the outbox would look
    // empty at once and the wait would end before anything was sent.
    outbox_->Flush();
    // A delivered event and a dropped one both leave the outbox, so this wait ends in all cases
    // and the counters tell which of the two it was.
    ASSERT_TRUE(WaitUntil([&] { return StoredEventIds(outbox_->File()).empty(); }));

    // The server is still running and could add to the list while it is read.
    std::lock_guard lock(mutex);
    ASSERT_FALSE(eventIds.empty());
    // However often the event was sent, the set must shrink to one id, by which the service can
    // recognise a repeat.
    EXPECT_EQ(std::set<std::string>(eventIds.begin(), eventIds.end()).size(), 1u)
        << "a retry carries the same event id";
    EXPECT_EQ(client.Counters().delivered, c.delivered ? 1u : 0u);
    EXPECT_EQ(client.Counters().dropped, c.delivered ? 0u : 1u);
    if (!c.delivered) {
        EXPECT_EQ(eventIds.size(), 1u) << "a rejected event is not sent again";
        EXPECT_EQ(client.Counters().lastResult, DeliveryResult::Rejected);
    } else if (!c.repeatsAllowed && c.firstAnswer.status == 200) {
        // An answer of 200 that arrives in time has to settle the matter with one request.
        // ServerError is kept out of this check by its status, and the cases whose answer is lost
        // by their flag.
        EXPECT_EQ(eventIds.size(), 1u);
    }
}

// The delays are chosen around the total timeout of 1000 ms in the quick settings: 300 ms is slow
// but counts, while 2500 ms makes the client give up and send again. A 400 blames the event and
// drops it; a 500 blames the server and leads to a retry.
INSTANTIATE_TEST_SUITE_P(
    Answers, AppsFlyerExchangeTest,
    ::testing::Values(AppsFlyerExchangeCase{"ServerError", test::Answer(500), true, false},
                      AppsFlyerExchangeCase{"BadEvent", test::Answer(400, "bad"), false, false},
                      AppsFlyerExchangeCase{
                          "SlowButInTime", test::Late(std::chrono::milliseconds(300)), true, false},
                      AppsFlyerExchangeCase{"StalledPastTheTimeout",
                                            test::Late(std::chrono::milliseconds(2500)), true,
                                            true},
                      AppsFlyerExchangeCase{"AnswerCutShort", test::CutShort("okay"), true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AppsFlyerClientTest, EventsWaitWhileTheServiceIsUnreachableAndArriveOnceItIsBack) {
    int port = 0;
    {
        const FakeAppsFlyer probe;
        port = probe.Port();
    }
    AppsFlyerClient client(*outbox_, Config("http://127.0.0.1:" + std::to_string(port)));
    ASSERT_TRUE(client.LogEvent("rate_us", {}));
    outbox_->Commit();
    // Waiting for this result makes sure that an attempt has really failed before the row is
    // counted. Otherwise the check could pass merely because nothing had been tried yet.
    ASSERT_TRUE(
        WaitUntil([&] { return client.Counters().lastResult == DeliveryResult::WillRetry; }));
    EXPECT_EQ(StoredEventIds(outbox_->File()).size(), 1u) << "kept while refused";

    const FakeAppsFlyer appsFlyer(port);
    ASSERT_TRUE(WaitUntil([&] { return client.Counters().delivered == 1; }));
    // The failed attempts never reached a server, so the one that came back sees the event a
    // single time.
    EXPECT_EQ(appsFlyer.Received().size(), 1u);
    EXPECT_TRUE(StoredEventIds(outbox_->File()).empty());
}

}  // namespace
}  // namespace engine::services
