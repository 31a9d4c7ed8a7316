/*
 * Runs the promotion's download chain end to end against a loopback server: the remote settings
 * name a creative group, the group's text follows, then the apps list, and the whole is written to
 * one cache file. A test scripts the server's answers, adds the settings component and turns the
 * world's frames until the outcome leaves "none", then looks at the component, the cache, the
 * prefs and the request counts. Restart stands between two launches and leaves the cache on disk,
 * so a later launch can be tested against an older file. Answers must be set before the component
 * is added, because the first fetch follows from that.
 */
#include <gtest/gtest.h>

#include <string>

#include "gamekit/Prefs.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "promo/ZorvCacheFile.h"
#include "tests/platform/services/TestFiles.h"
#include "tests/platform/services/web/LoopbackServer.h"
#include "tests/promo/PromoServer.h"
#include "tests/promo/PromoWorld.h"
#include "tests/support/TempFolder.h"

namespace promo_test {
namespace {

// The three paths stand in the order the chain asks for them. They are written unescaped, blank
// included, and serve both to count requests and to replace answers.
const std::string kRemotePath = "/wp-content/appsremotesettings/Doorbell_Dash.txt";
const std::string kGroupPath = "/wp-content/creatives/Studio Picks.txt";
const std::string kAppsPath = "/wp-content/AppsList.txt";
// Built from the game's name and not taken from a downloaded text, so it changes when the name in
// the settings asset does.
const std::string kRateLink =
    "https://play.google.com/store/apps/details?id=games.doorbelldash.doorbelldash&hl=en";

class ZorvChain : public testing::Test {
protected:
    // Looked up at every call and not kept, so that it follows the component across a Restart and
    // the next AddRemoteSettings. Both lookups are dereferenced unchecked: call this only once the
    // component has been added.
    ZORV_Kit::ZORV_Settings& settings() { return *bridge().ZORV_Settings_instance; }
    ZORV_Ads& bridge() { return *ZORV_Ads::FindInstance(); }
    // "none" covers a chain not yet begun as well as one under way. Ended means either "true" or
    // "false", so a caller must still check which one it got.
    bool ChainEnded() { return settings().isInitializing != "none"; }
    // The file once the writer has written what it was given.
    std::string Cache() {
        // The cache is written apart from the chain's end. Without this wait the read could find
        // the older bytes or no file at all.
        EXPECT_TRUE(world.RunUntil([this] { return world.files().Idle(); }));
        return engine::services::test::ReadBytes(world.cacheFile());
    }

    // A complete chain once, so an older cache is on disk.
    void DownloadOnce() {
        // Restart comes last, so the test's own AddRemoteSettings opens a new launch that finds
        // this cache.
        world.AddRemoteSettings();
        ASSERT_TRUE(world.RunUntil([this] { return ChainEnded(); }));
        ASSERT_EQ(settings().isInitializing, "true") << settings().error_;
        world.Restart();
    }

    // The server must be declared before the world: members are built in order, and the world's
    // settings take the server's address. Destruction runs the other way, so the world is gone
    // before its server.
    PromoServer server{std::filesystem::path(GAME_ASSETS_FOLDER) / "promo"};
    PromoWorld world{{{"promo.serverBaseUrl", server.Base()}}};
};

TEST_F(ZorvChain, FetchesTheThreeTextsInTurnAndCachesThemWhole) {
    world.AddRemoteSettings();
    ASSERT_TRUE(world.RunUntil([this] { return ChainEnded(); }));

    EXPECT_EQ(settings().isInitializing, "true") << settings().error_;
    EXPECT_TRUE(settings().isInitialized);
    // After a success error_ is not empty: it still holds the name of the last text fetched.
    // Success has to be read from isInitializing or isInitialized, not from an empty error_.
    EXPECT_EQ(settings().error_, "AppsList");
    // The game's name has underscores for blanks; the group's name keeps its blank.
    EXPECT_EQ(server.Requests(kRemotePath), 1);
    EXPECT_EQ(server.Requests(kGroupPath), 1);
    EXPECT_EQ(server.Requests(kAppsPath), 1);
    std::string error;
    // The record is decoded from the bytes on disk, not taken from the component, so the checks
    // below cover what a later launch would read.
    const std::optional<ZORV_Kit::ZORV_Data> cached = ZORV_Kit::DecodeZorvData(Cache(), error);
    ASSERT_TRUE(cached) << error;
    EXPECT_EQ(cached->remoteSettings_ZORV.creativeGroup, "Studio Picks");
    EXPECT_EQ(cached->creativeGroup.appNames_GP.size(), 5U);
    EXPECT_EQ(cached->appsList.gameList.size(), 5U);
    EXPECT_EQ(settings().GetRateGameLink(), kRateLink);
    // The queue's first picture is on its way at once.
    EXPECT_TRUE(world.RunUntil([this] { return !settings().iconCached_Ads.empty(); }));
    // Cache() has already waited for the writer, so a ".new" file found now would be a leftover
    // and not a write in progress.
    EXPECT_FALSE(std::filesystem::exists(world.cacheFile().string() + ".new"));
}

// The game's own copy of the server's texts ("file:promo") read from a checkout whose path holds
// a blank and characters an address must escape.
TEST(ZorvBundledCopy, IsReadFromACheckoutWhosePathNeedsEscaping) {
    const testing_support::TempFolder checkout;
    // Each odd character matters: a bare # would start a fragment and cut the path short, and a
    // bare % would be read as the start of an escape. Escaped, the folder becomes
    // my%20game%20%231%20100%25, which is looked for below.
    const std::filesystem::path assets = checkout.path() / "my game #1 100%" / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(GAME_ASSETS_FOLDER, assets, std::filesystem::copy_options::recursive);
    PromoWorld world({{"promo.serverBaseUrl", "file:promo"}}, QuickLimits(), assets);
    ZORV_Kit::ZORV_Settings& settings = *world.AddRemoteSettings().ZORV_Settings_instance;
    ASSERT_TRUE(world.RunUntil([&] { return settings.isInitializing != "none"; }));

    EXPECT_EQ(settings.isInitializing, "true") << settings.error_;
    // "file:promo" is turned into an absolute address of the promo folder inside the assets folder
    // given to the world, so it doesn't depend on the working directory.
    EXPECT_TRUE(settings.zORV_Settings_->urlllApps.starts_with("file://"))
        << settings.zORV_Settings_->urlllApps;
    EXPECT_NE(settings.zORV_Settings_->urlllApps.find("my%20game%20%231%20100%25/assets/promo/"),
              std::string::npos)
        << settings.zORV_Settings_->urlllApps;
    EXPECT_EQ(settings.GetRateGameLink(), kRateLink);
    // The pictures, named relative to the apps list, come from the same folder.
    EXPECT_TRUE(world.RunUntil([&] { return !settings.iconCached_Ads.empty(); }))
        << settings.error_;
}

// One way for a fetch to go wrong: the path whose answer is replaced, the replacement, and how the
// error must begin. The path points at one of the constants above, which outlive the table.
struct Failure {
    const char* name;
    const std::string* path;
    Override answer;
    const char* error;  // The start of error_.
};

TEST_F(ZorvChain, EveryFailedFetchEndsTheChainAndLeavesTheOlderCacheAsItWas) {
    DownloadOnce();
    const std::string older = Cache();
    ASSERT_FALSE(older.empty());
    // Blanks are valid between JSON braces, so this answer would parse as an empty object. Its
    // size alone, 81,920 blanks and two braces, is what gets it refused.
    const std::string tooLong(80 * 1024, ' ');
    // Failed transfers name the text being fetched, with the transfer's own message joined on
    // without a separator; answers that arrive but can't be used share one parse message. The
    // stalled and truncated rows stop at the text's name, so the wording after it may change. The
    // group's name becomes part of a path, which is why one that climbs folders counts as
    // unusable.
    const Failure failures[] = {
        {"404",
         &kRemotePath,
         {Answer::Status404, ""},
         "Could not download file: AppRemoteSettingsThe requested URL returned error: 404"},
        {"500",
         &kGroupPath,
         {Answer::Status500, ""},
         "Could not download file: CreativeGroupThe requested URL returned error: 500"},
        {"stall", &kAppsPath, {Answer::Hold, ""}, "Could not download file: AppsList"},
        {"truncated", &kAppsPath, {Answer::Truncated, ""}, "Could not download file: AppsList"},
        {"oversized",
         &kGroupPath,
         {Answer::Body, "{" + tooLong + "}"},
         "Could not download file: CreativeGroupthe answer is larger than"},
        {"malformed",
         &kRemotePath,
         {Answer::Body, "{\"creativeGroup\": "},
         "Could not parse config file"},
        {"not an object", &kAppsPath, {Answer::Body, "[1, 2]"}, "Could not parse config file"},
        {"group not a text",
         &kRemotePath,
         {Answer::Body, R"({"creativeGroup": 5})"},
         "Could not parse config file"},
        {"names not a list",
         &kGroupPath,
         {Answer::Body, R"({"appNames_GP": "Kite Festival"})"},
         "Could not parse config file"},
        {"game not an object",
         &kAppsPath,
         {Answer::Body, R"({"gameList": ["Kite Festival"]})"},
         "Could not parse config file"},
        {"url not a text",
         &kAppsPath,
         {Answer::Body, R"({"gameList": [{"name": "Kite Festival", "imageUrls": [7]}]})"},
         "Could not parse config file"},
        {"group names a folder",
         &kRemotePath,
         {Answer::Body, R"({"creativeGroup": "../../../etc/passwd"})"},
         "Could not parse config file"},
    };
    // Every round is a launch of its own, from the replaced answer to the Restart, so that no
    // state of one failure reaches the next.
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        server.Set(*failure.path, failure.answer);
        world.AddRemoteSettings();
        ASSERT_TRUE(world.RunUntil([this] { return ChainEnded(); }));
        EXPECT_EQ(settings().isInitializing, "false");
        EXPECT_FALSE(settings().isInitialized);
        EXPECT_TRUE(settings().error_.starts_with(failure.error)) << settings().error_;
        // The rows that fail at the apps list have already fetched two good texts. Equal bytes
        // show that these were not written in part.
        EXPECT_EQ(Cache(), older);
        // An empty override brings the folder's own answer back. Without it the 404 on the remote
        // settings would end the next row's chain before it reached the group's text.
        server.Set(*failure.path, {});
        world.Restart();
    }
}

TEST(ZorvChainOffline, ARefusedConnectionEndsTheChain) {
    const engine::services::test::ClosedPort closed;
    // Nothing answers at this address, so the chain stops at its first text and the error names
    // AppRemoteSettings.
    PromoWorld offline{
        {{"promo.serverBaseUrl", "http://127.0.0.1:" + std::to_string(closed.Port())}}};
    offline.AddRemoteSettings();
    ZORV_Kit::ZORV_Settings& refused = *ZORV_Ads::FindInstance()->ZORV_Settings_instance;
    ASSERT_TRUE(offline.RunUntil([&] { return refused.isInitializing != "none"; }));
    EXPECT_EQ(refused.isInitializing, "false");
    EXPECT_TRUE(refused.error_.starts_with("Could not download file: AppRemoteSettings"))
        << refused.error_;
}

TEST_F(ZorvChain, ANameWithBlanksFetchesItsFileWithUnderscoresAndKeepsItsBlanksElsewhere) {
    server.Set("/wp-content/appsremotesettings/Kite_Festival.txt",
               {Answer::Body, R"({"creativeGroup": "Studio Picks"})"});
    // The name is changed in the asset before the component is added, since the chain builds its
    // first address from it.
    world.engine().resources().LoadAsset<ZORV_Kit::ZORV_Settings_Data>("ZORV_Settings")->gameName =
        "Kite Festival";
    world.AddRemoteSettings();
    ASSERT_TRUE(world.RunUntil([this] { return ChainEnded(); }));
    ASSERT_EQ(settings().isInitializing, "true") << settings().error_;
    EXPECT_EQ(server.Requests("/wp-content/appsremotesettings/Kite_Festival.txt"), 1);
    // Only the last part of the id follows the name, in lower case and without blanks: "Kite
    // Festival" gives kitefestival, while the part before it stays.
    EXPECT_EQ(
        settings().GetRateGameLink(),
        "https://play.google.com/store/apps/details?id=games.doorbelldash.kitefestival&hl=en");
    // The game's own name is left out of the promoted ones by its form with the blank. Compared as
    // Kite_Festival it would not match, and the game could promote itself.
    settings().GetTargetedAdsList();
    EXPECT_EQ(std::count(settings().targeted_Apps->begin(), settings().targeted_Apps->end(),
                         "Kite Festival"),
              0);
}

TEST_F(ZorvChain, WithoutAGameNameNothingIsFetched) {
    world.engine().resources().LoadAsset<ZORV_Kit::ZORV_Settings_Data>("ZORV_Settings")->gameName =
        "";
    engine::LogCapture log;
    world.AddRemoteSettings();
    // A fixed number of frames, because the outcome stays "none" here and there is no end to wait
    // for.
    world.Frames(10);
    EXPECT_EQ(settings().error_, "Game Name Is missing");
    EXPECT_EQ(settings().isInitializing, "none");
    EXPECT_EQ(server.Requests(kRemotePath), 0);
}

TEST_F(ZorvChain, AFirstLaunchWithoutNetworkWritesNoAdKeysAndStartsNoAds) {
    // Consent is given beforehand, so the failed chain is the one reason left for no ads to start.
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    server.Set(kRemotePath, {Answer::Status500, ""});
    world.AddRemoteSettings();
    ASSERT_TRUE(world.RunUntil([this] { return ChainEnded(); }));
    world.Seconds(1.0);
    EXPECT_EQ(Prefs::Read(PrefKeys::AndriodBanner), "");
    EXPECT_EQ(Prefs::Read(PrefKeys::RateURL), "");
    EXPECT_EQ(Prefs::Read(PrefKeys::Initiilzed), 0);
    EXPECT_EQ(world.adInitializations(), 0);
}

TEST_F(ZorvChain, AFirstLaunchStartsTheAdsOnceTheChainHasSucceededAndConsentIsGiven) {
    world.AddRemoteSettings();
    // Waits for the key itself and not for the chain's end, as the keys are what the ads are
    // started with. The rate link must be there by the same moment.
    ASSERT_TRUE(world.RunUntil([] { return Prefs::Read(PrefKeys::AndriodBanner) != ""; }));
    EXPECT_EQ(Prefs::Read(PrefKeys::RateURL), kRateLink);
    // A full second with the keys in place but no consent must start nothing.
    world.Seconds(1.0);
    EXPECT_EQ(world.adInitializations(), 0);

    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    // Consent is given through the prefs alone, with no call to the component, and has to be
    // noticed within 0.2 s.
    world.Seconds(0.2);
    EXPECT_EQ(world.adInitializations(), 1);
    EXPECT_EQ(Prefs::Read(PrefKeys::Initiilzed), 1);
    EXPECT_EQ(Prefs::Read(PrefKeys::AndroidRewarded), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(Prefs::Read(PrefKeys::Andriod_UAds), "5000000");
}

TEST_F(ZorvChain, ALaterLaunchTakesTheKeysFromTheCacheBeforeAnyDownloadEnds) {
    DownloadOnce();
    // A later launch: the first one ended with consent and the ads started.
    Prefs::Write(PrefKeys::ConsentPopUp, 1);
    Prefs::Write(PrefKeys::Initiilzed, 1);
    // Both values differ from the cached ones, so finding the right ones below proves that they
    // were written in this launch.
    Prefs::Write(PrefKeys::AndriodBanner, "stale");
    Prefs::Write(PrefKeys::RateURL, "");
    // The held answer keeps the chain at its first text. The outcome is then still "none" when the
    // keys are read, and they can only have come from the cache.
    server.Set(kRemotePath, {Answer::Hold, ""});
    world.AddRemoteSettings();
    world.Frames(2);
    EXPECT_EQ(settings().isInitializing, "none");
    EXPECT_EQ(Prefs::Read(PrefKeys::AndriodBanner), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(Prefs::Read(PrefKeys::RateURL), kRateLink);
    EXPECT_EQ(world.adInitializations(), 1);
}

TEST_F(ZorvChain, ADamagedCacheIsMovedAsideAndTheKeysStayAsTheyWere) {
    // The last row is valid JSON with a list where an object belongs, so being parseable is not
    // enough for a cache to be accepted.
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"truncated", R"({"remoteSettings_ZORV": {"admobGPBanner": "x")"},
        {"not JSON", "\x01\x02zorv"},
        {"wrong shape", R"({"remoteSettings_ZORV": [], "appsList": {}, "creativeGroup": {}})"},
    };
    for (const auto& each : damaged) {
        SCOPED_TRACE(each.name);
        engine::services::test::WriteBytes(world.cacheFile(), each.bytes);
        Prefs::Write(PrefKeys::Initiilzed, 1);
        Prefs::Write(PrefKeys::AndriodBanner, "kept");
        Prefs::Write(PrefKeys::RateURL, "https://example.com/kept");
        server.Set(kRemotePath, {Answer::Hold, ""});
        engine::LogCapture log;
        world.AddRemoteSettings();
        world.Frames(2);
        EXPECT_EQ(Prefs::Read(PrefKeys::AndriodBanner), "kept");
        EXPECT_EQ(Prefs::Read(PrefKeys::RateURL), "https://example.com/kept");
        EXPECT_FALSE(std::filesystem::exists(world.cacheFile()));
        int movedAside = 0;
        // Files moved aside in earlier rounds may still be in the folder, so the count is checked
        // for at least one and not for exactly one.
        for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder())) {
            movedAside +=
                entry.path().filename().string().starts_with("ZORV_SettingsFile.zorv.corrupt-");
        }
        EXPECT_GE(movedAside, 1);
        world.Restart();
    }
}

TEST_F(ZorvChain, ASecondChainStopsTheFirstSoTheCacheHoldsOneChainsTexts) {
    // The first chain's remote settings name a group whose text never comes.
    server.Set(kRemotePath, {Answer::Body, R"({"creativeGroup": "Held"})"});
    server.Set("/wp-content/creatives/Held.txt", {Answer::Hold, ""});
    world.AddRemoteSettings();
    // Once this request has arrived, the first chain is surely waiting for the held group.
    // Switching the component off earlier might stop it before it had got that far.
    ASSERT_TRUE(
        world.RunUntil([this] { return server.Requests("/wp-content/creatives/Held.txt") == 1; }));

    server.Set(kRemotePath, {});
    settings().SetEnabled(false);
    settings().SetEnabled(true);
    ASSERT_TRUE(world.RunUntil([this] { return ChainEnded(); }));
    // The first chain's answer is let go only after the second chain has ended, with a second for
    // any late effect. Had the first chain lived on, it would ask for the apps list again and
    // could write "Held" into the cache.
    server.ReleaseHeld();
    world.Seconds(1.0);

    EXPECT_EQ(server.Requests(kAppsPath), 1);
    std::string error;
    const std::optional<ZORV_Kit::ZORV_Data> cached = ZORV_Kit::DecodeZorvData(Cache(), error);
    ASSERT_TRUE(cached) << error;
    EXPECT_EQ(cached->remoteSettings_ZORV.creativeGroup, "Studio Picks");
}

}  // namespace
}  // namespace promo_test
