/*
 * Tests the rotation that picks the next promoted game, downloads one of its pictures and queues
 * it for display. The fixture first lets a real chain finish, so the component is set up as in the
 * game, then stops its loop and empties its queue. After that a test puts in a record with Promote
 * and takes single steps with Step, reading the result from the queue, the stored index and the
 * server's request counts. The index lives in the prefs, so it carries over from one record to the
 * next unless a test writes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamekit/Prefs.h"
#include "platform/engine/log/Log.h"
#include "tests/platform/services/web/TestPictures.h"
#include "tests/promo/PromoServer.h"
#include "tests/promo/PromoWorld.h"

namespace promo_test {
namespace {

using engine::services::test::EncodePng;
using engine::services::test::NoisePixels;
using engine::services::test::WithPngSize;

ZORV_Kit::AppData_Struct Game(const std::string& name, std::vector<std::string> pictures) {
    return {name, "https://play.google.com/store/apps/details?id=" + name + "&hl=en", "",
            std::move(pictures)};
}

// The settings component after a real chain, its loop stopped, with a record of the test's
// making in place of the downloaded one, so each step of the rotation is the test's to take.
class ZorvQueue : public testing::Test {
protected:
    ZorvQueue() {
        world.AddRemoteSettings();
        settings = ZORV_Ads::FindInstance()->ZORV_Settings_instance.get();
        const bool done = world.RunUntil([this] { return settings->isInitialized; });
        EXPECT_TRUE(done);
        // The order matters: cancelling stops new steps, the wait lets running ones finish, and
        // only then is the queue cleared. Cleared earlier, it could still receive a picture from a
        // step under way.
        settings->CancelInvoke("CacheAllAds");
        world.RunUntil(
            [this] { return world.engine().routines().CountOwnedBy(settings->id()) == 0; });
        settings->iconCached_Ads.clear();
        server.Set("/img/a.png", {Answer::Body, EncodePng(2, 2, 3, NoisePixels(2, 2, 3))});
        server.Set("/img/b.png", {Answer::Body, EncodePng(3, 3, 3, NoisePixels(3, 3, 3))});
    }

    void Promote(std::vector<std::string> names, std::vector<ZORV_Kit::AppData_Struct> games) {
        auto data = std::make_shared<ZORV_Kit::ZORV_Data>();
        data->creativeGroup.appNames_GP = std::move(names);
        data->appsList.gameList = std::move(games);
        // The list of names and the new game are derived from the record, so both are reset with
        // it. Otherwise the next step would go on with the names of the record before.
        settings->file_Data_Loaded = data;
        settings->targeted_Apps = nullptr;
        settings->newGame.clear();
    }
    std::string Url(const std::string& path) { return server.Base() + path; }
    // One step of the rotation, and the time its download and decoding take.
    void Step() {
        // The call only starts the work. The step is over when the component owns no routine any
        // more, whether it ended with a picture or an error.
        settings->CacheIconAd();
        world.RunUntil(
            [this] { return world.engine().routines().CountOwnedBy(settings->id()) == 0; });
    }
    std::vector<std::string> Queued() {
        std::vector<std::string> labels;
        for (const auto& entry : settings->iconCached_Ads) {
            labels.push_back(entry.label);
        }
        return labels;
    }

    PromoServer server{std::filesystem::path(GAME_ASSETS_FOLDER) / "promo"};
    PromoWorld world{{{"promo.serverBaseUrl", server.Base()}}};
    ZORV_Kit::ZORV_Settings* settings = nullptr;
};

TEST_F(ZorvQueue, AStoredIndexPastTheListWrapsToTheFirstGame) {
    Promote({"A", "B", "C"}, {Game("A", {Url("/img/a.png")}), Game("B", {Url("/img/b.png")}),
                              Game("C", {Url("/img/b.png")})});
    // With three games 7 is out of range and counts as 0: A is fetched and 1 is stored. The next
    // two steps take B and C, and the index goes 2, then back to 0.
    Prefs::Write(PrefKeys::lastAdLoaded_Zorv, 7);
    Step();
    EXPECT_EQ(Prefs::Read(PrefKeys::lastAdLoaded_Zorv), 1);
    EXPECT_EQ(Queued(), std::vector<std::string>{"A"});
    Step();
    Step();
    EXPECT_EQ(Prefs::Read(PrefKeys::lastAdLoaded_Zorv), 0);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(settings->iconCached_Ads.front().appURL,
              "https://play.google.com/store/apps/details?id=A&hl=en");
}

TEST_F(ZorvQueue, ThePictureIsNeverTheLastOfTwoOrMore) {
    Promote({"A"}, {Game("A", {Url("/img/a.png"), Url("/img/b.png")})});
    // Of two pictures only the first can be chosen, so all eight steps ask for a.png. A single
    // picture is also the last one, yet it is used, as the second record shows.
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    EXPECT_EQ(server.Requests("/img/a.png"), 8);
    EXPECT_EQ(server.Requests("/img/b.png"), 0);
    Promote({"B"}, {Game("B", {Url("/img/b.png")})});
    Step();
    EXPECT_EQ(server.Requests("/img/b.png"), 1);
}

TEST_F(ZorvQueue, OnlyTheFirstOfTheGamesOwnNameIsLeftOut) {
    // The game's name stands in the list twice on purpose: the first is removed, the second stays,
    // and the new game is the first name left.
    Promote({"Doorbell Dash", "A", "Doorbell Dash"}, {});
    settings->GetTargetedAdsList();
    EXPECT_EQ(*settings->targeted_Apps, (std::vector<std::string>{"A", "Doorbell Dash"}));
    EXPECT_EQ(settings->newGame, "A");
    // The promotion's list is the record's own, as the panel and the queue see it.
    EXPECT_EQ(settings->file_Data_Loaded->creativeGroup.appNames_GP.size(), 2U);
}

TEST_F(ZorvQueue, AGameMissingFromTheListOrWithoutPicturesIsSkippedAndTheRotationGoesOn) {
    // Ghost has no entry in the list of games and No Pictures has an empty one. The index must
    // move on for both, or the rotation would stay at the first of them for good.
    Promote({"Ghost", "No Pictures", "A"},
            {Game("No Pictures", {}), Game("A", {Url("/img/a.png")})});
    Prefs::Write(PrefKeys::lastAdLoaded_Zorv, 0);
    engine::LogCapture log;
    Step();
    EXPECT_EQ(Prefs::Read(PrefKeys::lastAdLoaded_Zorv), 1);
    Step();
    EXPECT_EQ(Prefs::Read(PrefKeys::lastAdLoaded_Zorv), 2);
    EXPECT_TRUE(Queued().empty());
    Step();
    EXPECT_EQ(Prefs::Read(PrefKeys::lastAdLoaded_Zorv), 0);
    EXPECT_EQ(Queued(), std::vector<std::string>{"A"});
}

TEST_F(ZorvQueue, AnEmptyListFetchesNothingAndTheNewGameButtonDoesNothing) {
    // Removing the game's own name leaves nothing to rotate through. The step must then leave the
    // index at 2, neither wrapping it nor counting on.
    Promote({"Doorbell Dash"}, {Game("A", {Url("/img/a.png")})});
    Prefs::Write(PrefKeys::lastAdLoaded_Zorv, 2);
    Step();
    EXPECT_EQ(Prefs::Read(PrefKeys::lastAdLoaded_Zorv), 2);
    EXPECT_EQ(settings->newGame, "");
    EXPECT_EQ(settings->GetNewGameAdLink(), "");
    settings->ShowNewGameAd();
    EXPECT_TRUE(world.urls().opened().empty());
}

TEST_F(ZorvQueue, TheLoopFetchesWhileTheQueueHoldsFiveOrFewerThenWaitsTenSeconds) {
    Promote({"A"}, {Game("A", {Url("/img/a.png")})});
    // The entries need no picture, since the loop goes by the length of the queue alone.
    for (int i = 0; i < 6; ++i) {
        settings->iconCached_Ads.push_back({"queued", "", nullptr});
    }
    settings->CacheAllAds();
    // Six entries make the first step wait 10 s. Nothing is fetched at 9.5 s, and the 0.6 s added
    // below carries the time just past the next step.
    world.Seconds(9.5);
    EXPECT_EQ(server.Requests("/img/a.png"), 0);
    settings->iconCached_Ads.pop_front();
    // The step 10 s after the first finds five and fetches; the queue reaches six, and the next
    // step 3 s later fetches nothing.
    world.Seconds(0.6);
    EXPECT_TRUE(world.RunUntil([this] { return settings->iconCached_Ads.size() == 6U; }));
    EXPECT_EQ(server.Requests("/img/a.png"), 1);
    world.Seconds(3.5);
    EXPECT_EQ(server.Requests("/img/a.png"), 1);
}

TEST_F(ZorvQueue, PicturesThatAreNotSafeToDecodeAreRefusedAndNothingIsQueued) {
    const std::string png = EncodePng(8, 8, 4, NoisePixels(8, 8, 4));
    // At four bytes a pixel, 60,000 by 60,000 would take 14,400,000,000 bytes, so the picture has
    // to be refused by its stated size before memory is set aside for it.
    server.Set("/img/bomb.png", {Answer::Body, WithPngSize(png, 60000, 60000)});
    server.Set("/img/truncated.png", {Answer::Body, png.substr(0, png.size() / 2)});
    server.Set("/img/page.png", {Answer::Body, "<html>not a picture</html>"});
    for (const char* path : {"/img/bomb.png", "/img/truncated.png", "/img/page.png"}) {
        SCOPED_TRACE(path);
        Promote({"A"}, {Game("A", {Url(path)})});
        engine::LogCapture log;
        Step();
        // The downloads themselves succeed here, so the error is the one for a picture that could
        // not be made, not the one for a failed download.
        EXPECT_EQ(settings->error_, "Texture is null");
        EXPECT_TRUE(Queued().empty());
        EXPECT_FALSE(log.Lines().empty());
    }
}

TEST_F(ZorvQueue, AListFromTheWebCannotSendTheGameToLocalFilesOrOtherSchemes) {
    // The apps list came over http, so addresses like these fail at the download. The game's own
    // copy, read from a file, does load its pictures from files.
    for (const char* picture : {"file:///etc/hostname", "ftp://127.0.0.1/a.png"}) {
        SCOPED_TRACE(picture);
        Promote({"A"}, {Game("A", {picture})});
        engine::LogCapture log;
        Step();
        EXPECT_TRUE(settings->error_.starts_with("Could not download creative "))
            << settings->error_;
        EXPECT_TRUE(Queued().empty());
    }
}

TEST_F(ZorvQueue, PicturesNamedRelativeToTheListComeFromBesideIt) {
    // The base is the address of the apps list, /wp-content/AppsList.txt, so "../img/a.png" leads
    // to /img/a.png.
    Promote({"A"}, {Game("A", {"../img/a.png"})});
    Step();
    EXPECT_EQ(server.Requests("/img/a.png"), 1);
    EXPECT_EQ(Queued(), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace promo_test
