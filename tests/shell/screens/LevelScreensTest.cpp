/*
 * Plays the screens around a level: the HUD, the pause popup, the completed and failed screens,
 * and the menu buttons that lead in and out. Tests tap through GameRun or set the state on
 * GameManager directly, then check the scene index, the stored level and the log. Level n is scene
 * n + 1, the last scene in the build is the bonus street, and the screens that wait do so in game
 * time, which a pause stops.
 */
#include <gtest/gtest.h>

#include "gamekit/Prefs.h"
#include "levels/candy/CanvasManager.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameRun.h"

using testing_support::GameRun;

namespace {

// From a returning player's menu into the first street, as a player taps through.
class LevelScreens : public ::testing::Test {
protected:
    // The consent value is written before Restart, so the new launch goes on to the menu instead
    // of waiting at the popup. The ASSERTs stop the setup at the first scene that fails to arrive.
    void SetUp() override {
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
        game.Restart();
        ASSERT_TRUE(game.WaitForScene(1));
        game.Tap("Canvas/Ready");
        ASSERT_TRUE(game.WaitForScene(2));
        game.Frames(2);
    }

    // Looked up again on every call, because loading a scene replaces the street and its manager;
    // a reference kept across a load would dangle.
    GameManager& gm() { return *GameManager::GM; }
    std::string TextOf(std::string_view path) {
        const auto* label = game.Object(path).GetComponent<engine::Text>();
        return label != nullptr ? label->text : "(no text)";
    }

    GameRun game;
};

TEST_F(LevelScreens, AStreetStartsPlayingAndShowsItsMessage) {
    EXPECT_EQ(gm().gameState, GameManager::GameState::Start);
    // The splash, the menu and the closing Play scene are not regular levels: 11 - 3 = 8.
    EXPECT_EQ(gm().totalLevel, 8) << "a build of eleven scenes has eight regular levels";
    EXPECT_EQ(TextOf("Canvas/HUD/Bells"), "0/2");
    EXPECT_EQ(TextOf("Canvas/Message/Line"), "Follow Arrow");
}

TEST_F(LevelScreens, PauseStopsGameTimeAndResumeRestoresIt) {
    const double before = game.engine().time().time();
    game.Tap("Canvas/HUD/Pause");
    EXPECT_EQ(game.engine().time().timeScale(), 0.0F);
    EXPECT_EQ(gm().gameState, GameManager::GameState::PauseState);
    EXPECT_EQ(game.engine().Find("Canvas/HUD"), nullptr);
    // Asked for during the pause with a half-second delay. The state changes at once, but the
    // screen has to wait for game time to run again.
    gm().GameStateManager(GameManager::GameState::LevelFailed, 0.5F);
    game.Seconds(3);
    EXPECT_EQ(game.engine().Find("Canvas/Level Failed"), nullptr) << "delayed calls wait too";
    // Game time gains two frames around the tap, and nothing from the three seconds that follow.
    EXPECT_NEAR(game.engine().time().time(), before + 2 * GameRun::kFrame, 1e-9);

    // The popup has popped in and its backdrop faded in, though game time stands still.
    EXPECT_FLOAT_EQ(game.Object("Canvas/Pause Popup/Window").transform().localScale().x, 1.0F);
    const auto* backdrop = game.Object("Canvas/Pause Popup").GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_GT(backdrop->color.a, 0.55F) << "dimmed, the level still in sight";

    game.Tap("Canvas/Pause Popup/Window/Resume");
    EXPECT_EQ(game.engine().time().timeScale(), 1.0F);
    // Resume must not put back the state from before the pause, or it would wipe out the failure
    // set meanwhile.
    EXPECT_EQ(gm().gameState, GameManager::GameState::LevelFailed) << "set during the pause";
    EXPECT_NE(game.engine().Find("Canvas/HUD"), nullptr);
    // The popup stays for a short closing animation after Resume, so its absence is checked a
    // quarter of a second later.
    game.Seconds(0.25);
    EXPECT_EQ(game.engine().Find("Canvas/Pause Popup"), nullptr) << "gone after its close";
    // 0.25 + 0.6 = 0.85 s of running time has now passed, more than the 0.5 s delay.
    game.Seconds(0.6);
    EXPECT_NE(game.engine().Find("Canvas/Level Failed"), nullptr);
}

// Caught, or at the exit after the dance, the end screen is a second away; a pause inside that
// second must not lose it.
TEST_F(LevelScreens, APauseJustBeforeTheEndScreenStillEndsTheStreet) {
    // The two endings differ in how they are triggered and which screen they open. Lambdas without
    // captures convert to the plain function pointer, so the manager is passed in as an argument.
    struct Case {
        const char* name;
        void (*end)(GameManager&);
        const char* screen;
    };
    const Case cases[] = {
        {"caught", [](GameManager& gm) { gm.LM->PlayerDetected(); }, "Canvas/Level Failed"},
        {"at the exit",
         [](GameManager& gm) {
             // The objective is marked complete first, so that reaching the exit counts as
             // finishing the street.
             gm.LM->isObjectiveComplete = true;
             gm.ExitReached(*gm.finishPoint);
         },
         "Canvas/Level Completed"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Loads a fresh street for each case, as the one before has ended. Scene 2 is already
        // active, so waiting for its index would prove nothing; a fixed second is given instead.
        game.engine().scenes().LoadSceneAsync(2);
        game.Seconds(1.0);
        each.end(gm());
        game.Seconds(0.5);
        game.Tap("Canvas/HUD/Pause");
        game.Seconds(2);
        game.Tap("Canvas/Pause Popup/Window/Resume");
        // The two seconds spent paused do not count. 0.5 s before the pause and 0.4 s after it
        // make about 0.9 s, and the next 0.2 s carries the total past the one-second delay.
        game.Seconds(0.4);
        EXPECT_EQ(game.engine().Find(each.screen), nullptr) << "not before its second is up";
        game.Seconds(0.2);
        EXPECT_NE(game.engine().Find(each.screen), nullptr);
    }
}

TEST_F(LevelScreens, CompletingAdvancesTheLevelWrapsAndMovesOnThroughTheBuild) {
    engine::LogCapture log;
    gm().GameStateManager(GameManager::GameState::LevelCompleted);
    game.Frames(1);
    EXPECT_EQ(game.engine().Find("Canvas/HUD"), nullptr);
    game.Tap("Canvas/Level Completed/Window/Next");
    // Next stores the new level, 1 + 1 = 2, and then opens that level's scene, 3.
    EXPECT_TRUE(log.Contains("currentLevel 2"));
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 2);
    ASSERT_TRUE(game.WaitForScene(3));

    // The last regular level is the candy, which has no street manager of its own.
    Prefs::Write(PrefKeys::CurrentLevel, 8);
    game.engine().scenes().LoadSceneAsync(9);
    ASSERT_TRUE(game.WaitForScene(9));
    game.Frames(2);
    // The candy scene is completed through its own manager, with no delay, but its Next button has
    // to follow the same level rules as a street's.
    Candy_::CanvasManager::Instance()->LevelCompleted(0.0F);
    game.Frames(2);
    game.Tap("Canvas/Level Completed/Window/Next");
    // 8 + 1 = 9 is above the 8 regular levels, so the stored number wraps to 1. The scene does not
    // wrap with it: the build goes on from scene 9 to 10.
    EXPECT_TRUE(log.Contains("currentLevel 1")) << "past the last regular level: back to 1";
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 1);
    ASSERT_TRUE(game.WaitForScene(10)) << "the last regular level leads to the Play scene";

    game.Frames(2);
    GameManager::GM->GameStateManager(GameManager::GameState::LevelCompleted);
    game.Frames(1);
    game.Tap("Canvas/Level Completed/Window/Home");
    EXPECT_TRUE(game.WaitForScene(1));
}

// The Play button's street is a bonus: winning it moves no one past a level they have not played.
TEST_F(LevelScreens, TheBonusStreetLeavesTheLevelNumberAndNamesItselfInItsEvents) {
    // Any value but 1 serves here: were the bonus street to advance or reset the number, the later
    // check for 3 would fail.
    Prefs::Write(PrefKeys::CurrentLevel, 3);
    engine::LogCapture log;
    game.engine().scenes().LoadSceneAsync(10);
    ASSERT_TRUE(game.WaitForScene(10));
    game.Frames(2);
    EXPECT_TRUE(log.Contains("Level event Started Bonus"));
    gm().GameStateManager(GameManager::GameState::LevelCompleted);
    game.Frames(1);
    EXPECT_TRUE(log.Contains("Level event Completed Bonus"));
    game.Tap("Canvas/Level Completed/Window/Next");
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 3);
    EXPECT_TRUE(game.WaitForScene(1)) << "past the build's last scene: the menu";
}

// A damaged save must not leave Ready dead: the level number falls back to 1, stored.
TEST(StoredLevel, OneOutsideTheRegularLevelsStartsAgainAtLevelOne) {
    // Both sides of the valid range 1 to 8 are tried; 0 and 9 are its nearest neighbours.
    for (const int stored : {0, -4, 9, 1000}) {
        SCOPED_TRACE(stored);
        GameRun game;
        Prefs::Write(PrefKeys::ConsentPopUp, 2);
        Prefs::Write(PrefKeys::CurrentLevel, stored);
        // The log is captured before Restart, so the message counts whether it comes at launch or
        // at the tap.
        engine::LogCapture log;
        game.Restart();
        ASSERT_TRUE(game.WaitForScene(1));
        game.Tap("Canvas/Ready");
        EXPECT_TRUE(game.WaitForScene(2));
        EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 1);
        EXPECT_TRUE(log.ContainsPart("is not one of the 8 levels: starting again at level 1"));
    }
}

TEST_F(LevelScreens, TheFailedScreenRetriesOrGoesHome) {
    Prefs::Write(PrefKeys::CurrentLevel, 1);
    gm().GameStateManager(GameManager::GameState::LevelFailed, 1.0F);
    // 0.9 s and then 0.2 s put the two looks on either side of the one-second delay.
    game.Seconds(0.9);
    EXPECT_EQ(game.engine().Find("Canvas/Level Failed"), nullptr);
    game.Seconds(0.2);
    game.Tap("Canvas/Level Failed/Window/Retry");
    // The failed street was scene 2 as well, so this can pass before the reload has happened. The
    // second after it gives the fresh street time to start.
    ASSERT_TRUE(game.WaitForScene(2));
    game.Seconds(1.0);
    EXPECT_EQ(GameManager::GM->gameState, GameManager::GameState::Start) << "a fresh street";
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 1);

    GameManager::GM->GameStateManager(GameManager::GameState::LevelFailed);
    game.Frames(1);
    game.Tap("Canvas/Level Failed/Window/Home");
    EXPECT_TRUE(game.WaitForScene(1));
}

TEST_F(LevelScreens, ThePausePopupCanLeaveTheStreet) {
    game.Tap("Canvas/HUD/Pause");
    game.Tap("Canvas/Pause Popup/Window/Restart");
    // Leaving through Restart must set the time scale back to 1; left at 0, the reloaded street
    // would stand still. Home is held to the same rule below.
    EXPECT_EQ(game.engine().time().timeScale(), 1.0F);
    ASSERT_TRUE(game.WaitForScene(2));
    game.Seconds(1.0);
    game.Tap("Canvas/HUD/Pause");
    game.Tap("Canvas/Pause Popup/Window/Home");
    EXPECT_TRUE(game.WaitForScene(1));
    EXPECT_EQ(game.engine().time().timeScale(), 1.0F);
}

TEST(MenuTargets, ReadyFollowsTheLevelNumberAndPlayOpensTheLastScene) {
    GameRun game;
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    Prefs::Write(PrefKeys::CurrentLevel, 2);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    engine::LogCapture log;
    game.Tap("Canvas/Play");
    // Scenes count from 0, so index 10 is the last of eleven, and Play opens it whatever the
    // stored level is.
    EXPECT_TRUE(log.Contains("SceneManager.sceneCount 10"));
    ASSERT_TRUE(game.WaitForScene(10));

    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Tap("Canvas/Ready");
    EXPECT_TRUE(game.WaitForScene(3)) << "level 2 is scene 3";
}

}  // namespace

namespace {

// The real assets with a build of exactly four scenes: one regular level.
TEST(FourSceneBuild, HasOneLevelThatWrapsToItselfAndLeadsToThePlayScene) {
    testing_support::TempFolder assets;
    // The copy comes before build.json is written: with overwrite_existing, a later copy would put
    // the full scene list back over the short one.
    std::filesystem::copy(GAME_ASSETS_FOLDER, assets.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    assets.Write("build.json", R"({"scenes": ["Splash", "MainMenu", "Street01", "Bonus"],
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
                   "Player", "Obstacle"]})");
    // The folder is declared before the game, so it is destroyed after it and the assets stay
    // available for the whole run.
    GameRun game(assets.path());
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    game.Restart();
    ASSERT_TRUE(game.WaitForScene(1));
    game.Tap("Canvas/Ready");
    ASSERT_TRUE(game.WaitForScene(2));
    game.Frames(2);
    // The same sum as in the full build: 4 - 3 = 1.
    EXPECT_EQ(GameManager::GM->totalLevel, 1);

    engine::LogCapture log;
    GameManager::GM->GameStateManager(GameManager::GameState::LevelCompleted);
    game.Frames(1);
    game.Tap("Canvas/Level Completed/Window/Next");
    // 1 + 1 = 2 is past the single level, so the number returns to 1 while the build moves on from
    // scene 2 to 3.
    EXPECT_TRUE(log.Contains("currentLevel 1"));
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), 1);
    EXPECT_TRUE(game.WaitForScene(3)) << "scene 3 is the Play scene";
}

}  // namespace
