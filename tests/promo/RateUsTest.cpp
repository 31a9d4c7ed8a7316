/*
 * Checks when the rating popup appears, what its stars and links do, and when the menu's button
 * can be tapped. The RateUs tests run the real scenes in a PromoWorld and move between them with
 * Load or FirstVisit, reading the popup's parts by object path. The final test needs no scenes: it
 * builds a bare engine with a small level and a popup object, and steps it by hand. Stored
 * preferences carry the visit count, the rate link and the rated mark between visits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "gamekit/Constant.h"
#include "gamekit/Prefs.h"
#include "gamekit/RunningLevel.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "promo/RateManager.h"
#include "promo/RatePopUp.h"
#include "tests/promo/PromoWorld.h"

namespace promo_test {
namespace {

constexpr int kMenu = 1;
const std::string kPopup = "Canvas/Rate Popup";
const std::string kRateLink =
    "https://play.google.com/store/apps/details?id=games.doorbelldash.doorbelldash&hl=en";

// The component of an object found by path; a missing one fails the test instead of crashing.
template <class T>
T& PartOf(engine::Engine& engine, const std::string& path) {
    engine::GameObject* object = engine.Find(path);
    T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
    // Thrown because ASSERT macros need a function returning void; GoogleTest reports the
    // exception as a failure of the test.
    if (part == nullptr) {
        throw std::runtime_error("nothing of that kind at " + path);
    }
    return *part;
}

class RateUs : public testing::Test {
protected:
    RateUs() {
        Prefs::Write(PrefKeys::ConsentPopUp, 1);
        // Past the menu's own promotions, so the remove-ads offer never covers the rate button.
        Prefs::Write(PrefKeys::PromotionTurn, 100);
    }

    void Load(int scene) {
        world.engine().scenes().LoadSceneAsync(scene);
        ASSERT_TRUE(world.RunUntil([&] { return world.engine().scenes().activeIndex() == scene; }));
        // When the menu is loaded from the menu, the index can match before a frame has run, so
        // these two frames give the new visit time to start.
        world.Frames(2);
    }
    // The first scene, then the menu: the remote settings have written the rate link by then.
    void FirstVisit() {
        // The splash moves on to the menu by itself, so this makes one menu visit, not two.
        Load(0);
        ASSERT_TRUE(
            world.RunUntil([this] { return world.engine().scenes().activeIndex() == kMenu; }));
        ASSERT_TRUE(world.RunUntil([] { return !Prefs::Read(PrefKeys::RateURL).empty(); }));
        world.Frames(2);
    }
    std::string Star(int number) { return kPopup + "/Window/Star " + std::to_string(number); }
    bool StarEnabled(int number) {
        return PartOf<engine::Button>(world.engine(), Star(number)).interactable;
    }
    engine::Color StarColour(int number) {
        return PartOf<engine::Image>(world.engine(), Star(number)).color;
    }
    bool Opened(const std::string& url) {
        const auto& opened = world.urls().opened();
        return std::find(opened.begin(), opened.end(), url) != opened.end();
    }

    PromoWorld world;
};

TEST_F(RateUs, ThePopupComesByItselfOnTheThirdMenuVisit) {
    // This is visit one; the two loads below make visits two and three.
    FirstVisit();
    EXPECT_FALSE(world.Shown(kPopup));
    Load(kMenu);
    EXPECT_FALSE(world.Shown(kPopup));
    Load(kMenu);
    EXPECT_TRUE(world.Shown(kPopup));
    EXPECT_EQ(Prefs::Read(PrefKeys::GameStartCount), 3);
}

TEST_F(RateUs, AStarColoursItselfAndThoseBelowThenTheStoreOpensHalfASecondLater) {
    FirstVisit();
    Load(kMenu);
    Load(kMenu);
    ASSERT_TRUE(world.Shown(kPopup));
    // Star 2 is never tapped here, so its colour before the tap serves as the untouched one.
    const engine::Color grey = StarColour(2);
    world.Tap(kPopup + "/Window/Star 1");
    EXPECT_FALSE(StarEnabled(1));
    EXPECT_TRUE(StarEnabled(2));
    EXPECT_NE(StarColour(1), grey);
    EXPECT_EQ(StarColour(2), grey);
    EXPECT_EQ(Prefs::Read(PrefKeys::IsRated), 1);
    // Only the tap's own two frames have passed, about 0.03 seconds, so the store must not be open
    // yet.
    EXPECT_FALSE(Opened(kRateLink));
    // 0.55 seconds are 33 frames; with the tap's two that makes 35, or about 0.58 seconds, just
    // past the half second.
    world.Seconds(0.55);
    EXPECT_TRUE(Opened(kRateLink));
    EXPECT_FALSE(world.Shown(kPopup));

    // Opened again by the button: the earlier colours, every star tappable again.
    world.Tap("Canvas/Rate Us");
    ASSERT_TRUE(world.Shown(kPopup));
    EXPECT_TRUE(StarEnabled(1));
    EXPECT_TRUE(StarEnabled(5));
    EXPECT_EQ(StarColour(1), PartOf<RatePopUp>(world.engine(), kPopup).starColor);
    EXPECT_EQ(StarColour(2), grey);

    // Rated: the menu no longer offers it by itself.
    Load(kMenu);
    EXPECT_FALSE(world.Shown(kPopup));
}

TEST_F(RateUs, WithoutARateLinkTheButtonStaysDisabledUntilOneComes) {
    // Goes straight to the menu and skips the splash, whose remote settings would write the link.
    Load(kMenu);
    engine::Button& button = PartOf<engine::Button>(world.engine(), "Canvas/Rate Us");
    EXPECT_FALSE(button.interactable);
    world.Seconds(1.0);
    EXPECT_FALSE(button.interactable);
    Prefs::Write(PrefKeys::RateURL, kRateLink);
    // The scene is not loaded again: the button has to notice the link by itself within these 36
    // frames.
    world.Seconds(0.6);
    EXPECT_TRUE(button.interactable);
}

TEST_F(RateUs, ThePopupsLinksOpenThePublishersPages) {
    FirstVisit();
    // Gives the button time to become tappable now that the link is stored.
    world.Seconds(0.6);
    world.Tap("Canvas/Rate Us");
    ASSERT_TRUE(world.Shown(kPopup));
    // Three taps in a row also show that following a link leaves the popup open, since Tap fails
    // on an object it can't reach.
    world.Tap(kPopup + "/Window/More Games");
    world.Tap(kPopup + "/Window/Facebook");
    world.Tap(kPopup + "/Window/Privacy");
    EXPECT_TRUE(Opened(Constant::AndroidMoreGame()));
    EXPECT_TRUE(Opened(Constant::FacebookPage()));
    EXPECT_TRUE(Opened(Constant::PP()));
}

// The least a level needs to be for RateManager: a number the test can set, with pausing left
// empty.
class NumberedLevel : public engine::Behaviour, public RunningLevel {
public:
    int number = 1;
    int levelNumber() const override { return number; }
    int levelCount() const override { return 9; }
    void Pause() override {}
    void Resume() override {}
};

TEST(RateUsInLevels, EveryThirdLevelOffersThePopupUntilThePlayerHasRated) {
    engine::RegisterType<NumberedLevel>();
    engine::Engine engine;
    Prefs::Write(PrefKeys::RateURL, kRateLink);
    // Plays one level start and tells whether the popup came up. The number and the hidden popup
    // are set before the first step, so the manager finds them ready.
    const auto offered = [&engine](int level) {
        engine::GameObject& scene = engine.CreateGameObject("Level");
        scene.AddComponent<NumberedLevel>().number = level;
        engine::GameObject& popup = engine.CreateGameObject("Popup");
        popup.SetActive(false);
        scene.AddComponent<RateManager>().ratePopUp = &popup;
        engine.Step(1.0 / 60.0);
        const bool shown = popup.activeSelf();
        engine.Destroy(scene);
        engine.Destroy(popup);
        // One more frame after the destroys, so the next call doesn't meet this level or its
        // popup.
        engine.Step(1.0 / 60.0);
        return shown;
    };
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        // Levels 3, 6 and 9 offer it; 1, 2, 4, 5, 7 and 8 don't.
        EXPECT_EQ(offered(level), level % 3 == 0);
    }
    Prefs::Write(PrefKeys::IsRated, 1);
    // Level 6 did offer it in the loop, so the rated mark alone makes the difference.
    EXPECT_FALSE(offered(6));
}

}  // namespace
}  // namespace promo_test
