/*
 * Follows the candy mode from one play to the next: which model is chosen, what an ending stores
 * and when the end screen asks for an interstitial. The link between plays is the index in the
 * CandyModeHandler preference. Completing a model moves it on, and loading the scene reads it and
 * wraps it. The tests therefore store an index before loading, play to an end, reload through the
 * end screen and compare the model's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "ads/GoogleAdMobController.h"
#include "gamekit/Prefs.h"
#include "levels/candy/LevelEnd.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/levels/candy/CandyScene.h"
#include "tests/support/HouseAds.h"

namespace {

using candy_testing::CandyScene;

// Three small models that take turns: two outer pieces and one inner piece each.
class CandyFlow : public ::testing::Test {
protected:
    std::string Playing() {
        const std::string& name = scene.candy().gameObject().name();
        // Cuts off the suffix that starts at the bracket, leaving a name such as "Candy/A".
        // Without a bracket, `find` returns npos and the whole name is kept.
        return name.substr(0, name.find('('));
    }
    // The fallback of -1 keeps "nothing stored" apart from a stored index of 0.
    int Stored() { return Prefs::Read(PrefKeys::CandyModeHandler, -1); }
    void Complete() {
        scene.TapToStart();
        // Two pieces are the model's whole outline, so this slide completes it.
        scene.Slide(scene.OuterPieces(2));
        ASSERT_EQ(scene.state(), GameState::Completed);
        scene.Seconds(1.1);
        ASSERT_TRUE(scene.Shown("Level Completed"));
    }
    LevelEnd& EndScreen() {
        // The search includes inactive objects because the end screen may still be hidden.
        return *scene.engine().FindObjectOfType<LevelEnd>(engine::IncludeInactive::Yes);
    }

    // Declared before the scene, so it is destroyed after the engine it is provided to.
    testing_support::HouseAds ads;
    CandyScene scene{{{.name = "A"}, {.name = "B"}, {.name = "C"}}};
};

TEST(CandyModelTurns, TheStoredIndexPicksTheModelAndWrapsPastTheEnd) {
    struct Case {
        int stored;
        const char* plays;
        int storedAfter;
    };
    // -1 means that nothing is stored. An index past the end goes back to the first model instead
    // of wrapping by remainder: 7 gives "A" and stores 0, where 7 % 3 = 1 would give "B".
    const Case cases[] = {{-1, "A", -1}, {1, "B", 1}, {2, "C", 2}, {3, "A", 0}, {7, "A", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        CandyScene fresh{{{.name = "A"}, {.name = "B"}, {.name = "C"}}};
        if (c.stored >= 0) {
            Prefs::Write(PrefKeys::CandyModeHandler, c.stored);
        }
        fresh.Load();
        const std::string& name = fresh.candy().gameObject().name();
        EXPECT_EQ(name.substr(0, name.find('(')), std::string("Candy/") + c.plays);
        EXPECT_EQ(Prefs::Read(PrefKeys::CandyModeHandler, -1), c.storedAfter);
        EXPECT_EQ(fresh.state(), GameState::Init);
        EXPECT_TRUE(fresh.Shown("Start Screen"));
    }
}

TEST_F(CandyFlow, CompletingTheLastModelStoresItsSuccessorAndTheReloadWrapsToTheFirst) {
    Prefs::Write(PrefKeys::CandyModeHandler, 2);
    scene.Load();
    ASSERT_EQ(Playing(), "Candy/C");
    Complete();
    // Completion stores 2 + 1 = 3 although there is no fourth model; the index becomes 0 only when
    // the scene loads again.
    EXPECT_EQ(Stored(), 3);
    EndScreen().RestartLevel();
    scene.WaitForReload();
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Playing(), "Candy/A");
    EXPECT_EQ(scene.state(), GameState::Init);
}

TEST_F(CandyFlow, AFailedPlayIsRetriedWithTheSameModel) {
    Prefs::Write(PrefKeys::CandyModeHandler, 1);
    scene.Load();
    scene.TapToStart();
    scene.Slide({&scene.Inner(0).transform()});
    ASSERT_EQ(scene.state(), GameState::Failed);
    scene.Seconds(1.1);
    EXPECT_EQ(Stored(), 1);
    EndScreen().RestartLevel();
    scene.WaitForReload();
    EXPECT_EQ(Playing(), "Candy/B");
}

TEST_F(CandyFlow, NextModelAfterACompletionAdvancesASecondTime) {
    scene.Load();
    ASSERT_EQ(Playing(), "Candy/A");
    Complete();
    EXPECT_EQ(Stored(), 1);
    EndScreen().NextModel();
    // Completing "A" stored 1 and NextModel adds one more, so "B" is passed over and "C" plays
    // next.
    EXPECT_EQ(Stored(), 2);
    scene.WaitForReload();
    EXPECT_EQ(Playing(), "Candy/C");
}

TEST_F(CandyFlow, TheEndScreenAsksForAnInterstitialOnlyWhenFirstShown) {
    ads.Provide(scene.engine());
    scene.Load();
    // The ids and the consent are stored before InitAds, so they are in place when the ads start
    // up.
    testing_support::HouseAds::StoreUnitIdsAndConsent();
    engine::GameObject& holder = scene.engine().CreateGameObject("Ads");
    auto& client = holder.AddComponent<GoogleAdMobController>();
    holder.AddComponent<AdsManager>().admobscript = client;
    AdsManager::Instance()->InitAds();
    scene.Frames(2);
    ASSERT_TRUE(AdsManager::Instance()->isAdsInitialize);
    Complete();
    scene.Frames(1);
    EXPECT_EQ(ads.Presented(engine::services::AdFormat::Interstitial), 1);
    scene.Seconds(3.0);
    engine::GameObject& screen = EndScreen().gameObject();
    screen.SetActive(false);
    scene.Frames(1);
    screen.SetActive(true);
    scene.Frames(2);
    // The number is a running total, so 1 means that showing the screen again asked for nothing
    // more.
    EXPECT_EQ(ads.Presented(engine::services::AdFormat::Interstitial), 1);
}

TEST_F(CandyFlow, WithoutAnAdFacadeTheEndScreenBringsNoneUp) {
    scene.Load();
    scene.TapToStart();
    scene.Slide({&scene.Inner(0).transform()});
    // Shown by hand, without waiting for the delay after the failure.
    EndScreen().gameObject().SetActive(true);
    scene.Frames(2);
    // The end screen has to work with no AdsManager and must not create one.
    EXPECT_TRUE(AdsManager::IsInstanceNull());
}

}  // namespace
