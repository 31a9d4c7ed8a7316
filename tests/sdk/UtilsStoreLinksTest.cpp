/*
 * Checks opening store pages by app id. A call passes the id to the engine's URL opener, and only
 * when that accepts it are a log line written and an event sent to the registered hub. The fixture
 * supplies a recording opener and a recording hub, so the tests read back what was opened and
 * reported without a browser or a network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/UrlOpener.h"
#include "sdk/EventLog.h"
#include "sdk/Utils.h"

namespace {

using BrimoSDKSlim::Utils;

struct Event {
    std::string category;
    std::string action;
    std::string label;
    std::int64_t value;
    // Lets the tests compare whole lists of events in one expectation.
    bool operator==(const Event&) const = default;
};

// Stands where the analytics hub registers.
class RecordingHub final : public BrimoSDKSlim::EventLog {
public:
    // The object registers its own address, so it has to withdraw before it is gone. Copying is
    // ruled out below because a copy would withdraw without ever having registered.
    RecordingHub() { Register(this); }
    ~RecordingHub() { Withdraw(this); }
    RecordingHub(const RecordingHub&) = delete;
    RecordingHub& operator=(const RecordingHub&) = delete;

    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::int64_t value) override {
        // The arguments are views that need not outlive the call, so their text is copied into
        // strings.
        events.push_back({std::string(category), std::string(action), std::string(label), value});
    }

    std::vector<Event> events;
};

class StoreLinks : public ::testing::Test {
protected:
    static engine::services::BuildSettings Settings() {
        engine::services::BuildSettings settings;
        // This host appears in the web addresses that the opener is expected to receive.
        settings.Set("store.webHost", "store.example");
        return settings;
    }

    // The engine is given pointers to the settings and the opener, so both are declared before it
    // and are destroyed after it.
    engine::services::BuildSettings settings = Settings();
    engine::services::RecordingUrlOpener opener;
    engine::Engine engine{{.assetsFolder = {}, .settings = &settings, .urlOpener = &opener}};
    RecordingHub hub;
};

TEST_F(StoreLinks, OpeningAStorePageOpensItLogsItAndReportsIt) {
    engine::LogCapture log;
    // The id ends up in two forms: a web address for the opener and a market link in the log. The
    // second argument shows up in none of the expected results.
    Utils::OpenUrlStore("com.maker.bells", "1234");
    Utils::OpenCrossPromoUrlStore("com.maker.candy", "5678");
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{
                                   "https://store.example/store/apps/details?id=com.maker.bells",
                                   "https://store.example/store/apps/details?id=com.maker.candy"}));
    EXPECT_TRUE(log.Contains("OpenStore: market://details?id=com.maker.bells"));
    EXPECT_TRUE(log.Contains("OpenStore: market://details?id=com.maker.candy"));
    EXPECT_EQ(hub.events,
              (std::vector<Event>{{"OpenStoreURL", "com.maker.bells", "None", 0},
                                  {"OpenCrossPromoUrlStore", "com.maker.candy", "None", 0}}));
}

TEST_F(StoreLinks, AnEmptyIdIsAnErrorAndNothingElse) {
    engine::LogCapture log;
    Utils::OpenUrlStore("", "1234");
    Utils::OpenCrossPromoUrlStore("", "1234");
    // Without an id the link is an empty string, so a caller can test for it.
    EXPECT_EQ(Utils::GetUrlStore("", "1234"), "");
    EXPECT_TRUE(log.Contains("Utils-OpenUrlStore GooglePlayId is Empty"));
    EXPECT_TRUE(log.Contains("Utils-OpenCrossPromoUrlStore GooglePlayId is Empty"));
    EXPECT_TRUE(log.Contains("Utils-GetUrlStore GooglePlayId is Empty"));
    // Checks every captured line, so a message of a lower level would fail here too.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_TRUE(hub.events.empty());
}

TEST_F(StoreLinks, GetUrlStoreMakesTheStoreLink) {
    EXPECT_EQ(Utils::GetUrlStore("com.maker.bells", ""), "market://details?id=com.maker.bells");
}

TEST_F(StoreLinks, AnIdTheOpenerRefusesIsNeitherLoggedAsOpenedNorReported) {
    engine::LogCapture log;
    // The "&" would start another query parameter if it were put into the address. The opener
    // turns the id down, and the log line and the event must wait for its answer.
    Utils::OpenUrlStore("com.maker.bells&x=<script>", "");
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_FALSE(log.ContainsPart("OpenStore: "));
    EXPECT_TRUE(hub.events.empty());
}

}  // namespace
