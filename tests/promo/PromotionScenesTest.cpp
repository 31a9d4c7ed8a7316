/*
 * Plays the real scenes from the splash onwards and checks what the promotion panel shows, opens
 * and reports. The tests first go through ToTheMenu, which also puts the fixture's recording event
 * log in place of the game's. After that they step frames until the panel or the settings are
 * ready, tap objects by path, and compare the recorded events and opened addresses. The last test
 * adds an AppsFlyer client with an outbox on disk and reads the stored requests back through
 * SQLite.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamekit/Constant.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/analytics/AppsFlyerClient.h"
#include "platform/services/analytics/Outbox.h"
#include "promo/SetNativeAd.h"
#include "sdk/EventLog.h"
#include "tests/promo/PromoWorld.h"

namespace promo_test {
namespace {

constexpr int kMenu = 1;
// Which of these comes up first is left open: the tests accept any of them, or read the shown name
// and work from that.
const std::vector<std::string> kPromoted = {"Pancake Tower", "Lawn Mower Rush", "Kite Festival",
                                            "Snow Fort Siege"};
const std::string kPanel = "Canvas/Promotion Panel/Holder";

// Keeps each event as one string, category:action:label:value, for example
// "Native:Kite_Festival:Show:0", so that a test can compare whole lists, order included. It
// registers its own address, which is why it can't be copied.
class RecordingEventLog : public BrimoSDKSlim::EventLog {
public:
    RecordingEventLog() { Register(this); }
    virtual ~RecordingEventLog() { Withdraw(this); }
    RecordingEventLog(const RecordingEventLog&) = delete;
    RecordingEventLog& operator=(const RecordingEventLog&) = delete;

    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::int64_t value) override {
        events.push_back(std::string(category) + ":" + std::string(action) + ":" +
                         std::string(label) + ":" + std::to_string(value));
    }
    std::vector<std::string> events;
};

// A fresh install on the bundled data, with no network: the consent is given, the splash moves
// on to the menu, and the remote-settings object stays for the run.
class PromotionScenes : public testing::Test {
protected:
    // The body runs after the members are built, so the world's engine already exists when the
    // consent is written.
    PromotionScenes() { Prefs::Write(PrefKeys::ConsentPopUp, 1); }

    void ToTheMenu() {
        world.engine().scenes().LoadSceneAsync(0);
        // The splash's analytics hub takes the event log over on consent; listen in its place.
        ASSERT_TRUE(world.RunUntil([this] {
            // Waits for a log other than ours. Registering before the splash has put its own in
            // place would be undone by it, and the events would be missed.
            const BrimoSDKSlim::EventLog* current = BrimoSDKSlim::EventLog::Current();
            return current != nullptr && current != &events;
        }));
        BrimoSDKSlim::EventLog::Register(&events);
        ASSERT_TRUE(
            world.RunUntil([this] { return world.engine().scenes().activeIndex() == kMenu; }));
    }
    std::string ShownName() {
        const engine::GameObject* name = world.engine().Find(kPanel + "/Name");
        // A missing object or text gives a readable placeholder, so the comparison fails with a
        // message instead of a null access.
        const engine::Text* text = name != nullptr ? name->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : std::string("(no name shown)");
    }
    bool Opened(const std::string& url) {
        const auto& opened = world.urls().opened();
        return std::find(opened.begin(), opened.end(), url) != opened.end();
    }

    // Declared before the world and so destroyed after it: the log is still there while the engine
    // shuts down.
    RecordingEventLog events;
    PromoWorld world;
};

TEST_F(PromotionScenes, AFreshInstallShowsAPromotedGameOnTheMenuFromTheBundledData) {
    ToTheMenu();
    ASSERT_TRUE(world.RunUntil([this] { return world.Shown(kPanel); }));
    const std::string name = ShownName();
    EXPECT_NE(std::find(kPromoted.begin(), kPromoted.end(), name), kPromoted.end()) << name;
    const std::string sprite =
        world.engine().Find(kPanel + "/Icon")->GetComponent<engine::Image>()->sprite;
    // The icon's sprite name is also its key among the downloaded pictures, so finding it there
    // shows that the picture was really fetched and decoded.
    ASSERT_NE(world.pictures().Find(sprite), nullptr) << sprite;
    EXPECT_EQ(world.pictures().Find(sprite)->width, 192);
    auto underscored = name;
    std::replace(underscored.begin(), underscored.end(), ' ', '_');
    // Event labels carry underscores for spaces. Comparing the whole list also proves that the
    // impression was reported just once.
    EXPECT_EQ(events.events, std::vector<std::string>{"Native:" + underscored + ":Show:0"});
    EXPECT_EQ(world.engine().FindObjectOfType<BrimoSDKSlim::SetNativeAd>()->screenName,
              "Main Menu");
    EXPECT_FALSE(Prefs::Read(PrefKeys::RateURL).empty());
    // The bundled remote settings carry unit ids, and consent is on record: the ads start.
    EXPECT_EQ(world.adInitializations(), 1);
}

TEST_F(PromotionScenes, ATapOnThePanelOpensTheStoreAndShowsTheNextGameAtOnce) {
    ToTheMenu();
    auto* settings =
        world.engine().FindObjectOfType<ZORV_Kit::ZORV_Settings>(engine::IncludeInactive::Yes);
    // The queue must be waited for as well as the panel, since front() on an empty one is
    // undefined.
    ASSERT_TRUE(
        world.RunUntil([&] { return world.Shown(kPanel) && !settings->iconCached_Ads.empty(); }));
    const std::string tapped = ShownName();
    // Name, next label and link are all read before the tap, because the tap moves the panel on to
    // the next game.
    const std::string next = settings->iconCached_Ads.front().label;
    const std::string link =
        world.engine().FindObjectOfType<BrimoSDKSlim::SetNativeAd>()->productLink;
    // Drops the first impression, leaving only what the tap causes.
    events.events.clear();
    world.Tap(kPanel);
    EXPECT_TRUE(Opened(link)) << link;
    auto underscored = tapped;
    std::replace(underscored.begin(), underscored.end(), ' ', '_');
    auto nextUnderscored = next;
    std::replace(nextUnderscored.begin(), nextUnderscored.end(), ' ', '_');
    // The next entry is up before the click is reported, and the click names the tapped game.
    EXPECT_EQ(events.events, (std::vector<std::string>{"Native:" + nextUnderscored + ":Show:0",
                                                       "Native:" + underscored + ":Click:0"}));
    EXPECT_EQ(ShownName(), next);
}

TEST_F(PromotionScenes, TheNewGameButtonOpensTheFirstPromotedGame) {
    ToTheMenu();
    auto* settings =
        world.engine().FindObjectOfType<ZORV_Kit::ZORV_Settings>(engine::IncludeInactive::Yes);
    // The button's target comes from the remote settings, so a tap before newGame is filled would
    // prove nothing.
    ASSERT_TRUE(world.RunUntil([&] { return !settings->newGame.empty(); }));
    world.Tap("Canvas/New Game");
    EXPECT_TRUE(Opened(
        "https://play.google.com/store/apps/details?id=games.doorbelldash.pancaketower&hl=en"));
}

TEST_F(PromotionScenes, TheEndScreensPanelReportsGamePlay) {
    ToTheMenu();
    world.engine().scenes().LoadSceneAsync(2);
    ASSERT_TRUE(world.RunUntil([this] { return world.engine().scenes().activeIndex() == 2; }));
    // The end screen is still hidden at this point, so the search has to include inactive objects.
    auto* panel =
        world.engine().FindObjectOfType<BrimoSDKSlim::SetNativeAd>(engine::IncludeInactive::Yes);
    ASSERT_NE(panel, nullptr);
    // Showing the parent by hand stands in for finishing a level.
    panel->transform().parent()->gameObject().SetActive(true);
    ASSERT_TRUE(world.RunUntil(
        [this] { return world.Shown("Canvas/Level Completed/Promotion Panel/Holder"); }));
    EXPECT_EQ(panel->screenName, "Game Play");
}

// Reads the cross-promotion requests the AppsFlyer client stored.
std::vector<std::string> StoredPayloads(const std::filesystem::path& file) {
    std::vector<std::string> payloads;
    sqlite3* db = nullptr;
    // Opened read-only and without the create flag, so a missing file gives an empty list and not
    // a new database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT payload FROM events ORDER BY seq", -1, &query,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                // Copied at once, as SQLite's text pointer is only good until the next step or the
                // finalize.
                payloads.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            }
        }
        sqlite3_finalize(query);
    }
    // SQLite usually hands out a handle even when opening fails, so the close belongs outside the
    // check; closing null does nothing.
    sqlite3_close(db);
    return payloads;
}

TEST_F(PromotionScenes, ImpressionsAndClicksGoToTheAttributionWithTheirOwnMaps) {
    testing_support::TempFolder analytics;
    std::unique_ptr<engine::services::Outbox> outbox =
        engine::services::Outbox::Open(analytics.path());
    ASSERT_NE(outbox, nullptr);
    engine::services::AppsFlyerConfig config;
    config.identity.appId = "games.doorbelldash.doorbelldash";
    engine::services::AppsFlyerClient appsFlyer(*outbox, config);
    auto& outside = world.engine().System<engine::OutsideServices>();
    // Provided before the menu loads, so that the very first impression already reaches this
    // client.
    outside.Provide(&appsFlyer);
    // Runs with the engine's frames: the client does its work, then the outbox commits what was
    // stored.
    const engine::OutsideServices::PumpId pump = outside.AddPump("appsflyer", [&] {
        appsFlyer.Poll();
        outbox->Commit();
    });
    ToTheMenu();
    ASSERT_TRUE(world.RunUntil([this] { return world.Shown(kPanel); }));
    world.Tap(kPanel);
    world.Frames(2);
    // The payloads are read through a second database connection, so everything pending has to be
    // in the file first.
    outbox->Flush();
    const std::vector<std::string> stored = StoredPayloads(outbox->File());
    // The first is the impression, the second the click; the next game's impression may follow.
    ASSERT_GE(stored.size(), 2U);
    // The space in "Main Menu" arrives percent-encoded, as %20.
    for (const char* part : {"af_sub1=Main%20Menu", "custom_param=val2", "c=Native"}) {
        EXPECT_NE(stored[0].find(part), std::string::npos) << stored[0];
    }
    for (const char* part : {"af_sub1=Main%20Menu", "custom_para=Native", "c=Native"}) {
        EXPECT_NE(stored[1].find(part), std::string::npos) << stored[1];
    }
    // The equals sign matters: "custom_para=" does not match inside "custom_param=val2", so this
    // shows that the click's key stayed out of the impression.
    EXPECT_EQ(stored[0].find("custom_para="), std::string::npos);
    // With no dev key the click still opens the plain store link.
    EXPECT_FALSE(world.urls().opened().empty());
    // The pump and the client refer to locals of this test, which end before the fixture's world
    // does, so both are taken out of the engine here.
    outside.RemovePump(pump);
    outside.Provide<engine::services::AppsFlyerClient>(nullptr);
}

}  // namespace
}  // namespace promo_test
