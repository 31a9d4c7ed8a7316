/*
 * Drives the street scenes in a simulated game and checks how they open, how a bell is rung, and
 * how a run ends in a win or a capture. The tests load a scene, wait for it, move the player by
 * setting its position, tap the HUD, and let game time pass before looking. Results are read back
 * from the GameManager::GM and CanvasManager::CM singletons, the HUD's texts and the captured log.
 * Since the helpers go through GM, a scene has to be loaded before the player can be placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/common/CameraManager.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/ai/EscapeHint.h"
#include "levels/ringbell/detection/LevelProgress.h"
#include "levels/ringbell/player/BellRing.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogProblems.h"

using testing_support::GameRun;

namespace {

// The first street, after the splash and the menu.
constexpr int kFirstStreet = 2;
// The regular levels among them that are no streets: the race, the glass bridge and the candy.
constexpr int kRace = 7;
// The sweep over all streets skips kRace to kCandy with both ends included, so 7, 8 and 9 are left
// out and 10 is tested again. A level inserted in the build order shifts these bounds.
constexpr int kCandy = 9;

// A label without a Text component yields "(no text)" instead of a null dereference, so a
// comparison fails with a readable value. The marker is deliberately not empty: the hint test
// waits for an empty text, which a lost component must not satisfy.
std::string TextOf(GameRun& game, std::string_view path) {
    const auto* label = game.Object(path).GetComponent<engine::Text>();
    return label != nullptr ? label->text : "(no text)";
}

// Moves the player in one jump instead of walking there. Velocity is zeroed because speed left
// from before the jump would carry the body off the spot, and three frames run so that the volumes
// at the new place can notice the player before the caller looks.
void PlacePlayer(GameRun& game, engine::Vector3 at) {
    PlayerCharacter& player = *GameManager::GM->playerAnimator;
    player.transform().SetPosition(at);
    player.body->SetVelocity(engine::Vector3::zero());
    game.Frames(3);
}

// Every street of the build, the Play scene included, straight from the real assets.
TEST(Streets, EachLoadsCleanlyAndStartsOnItsFirstBell) {
    GameRun game;
    const int scenes = game.engine().scenes().sceneCount();
    // With the first street at 2 the build must hold at least 4 scenes; fewer would let the loop
    // below pass having tested next to nothing.
    ASSERT_GT(scenes, kFirstStreet + 1) << "at least one street and the Play scene";
    for (int index = kFirstStreet; index < scenes; ++index) {
        if (index >= kRace && index <= kCandy) {
            continue;
        }
        SCOPED_TRACE("scene " + std::to_string(index));
        // Made anew for each scene and before its load begins, so loading messages are captured
        // and a "Started 01" from an earlier street cannot satisfy the check for this one.
        engine::LogCapture log;
        game.engine().scenes().LoadSceneAsync(index);
        ASSERT_TRUE(game.WaitForScene(index));
        game.Seconds(1.0);
        EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
        EXPECT_TRUE(log.Contains(index == scenes - 1 ? "Level event Started Bonus"
                                                     : "Level event Started 01"))
            << "a fresh player's level, or the Play button's bonus";

        const GameManager* gm = GameManager::GM.get();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->gameState, GameManager::GameState::Start);
        ASSERT_NE(gm->LM, nullptr);
        const auto bells = game.engine().FindObjectsOfType<BellRing>().size();
        EXPECT_GE(bells, 2U);
        EXPECT_EQ(gm->LM->bellObjective, static_cast<int>(bells)) << "every bell is a target";
        EXPECT_EQ(TextOf(game, "Canvas/HUD/Bells"), "0/" + std::to_string(bells));
        EXPECT_EQ(TextOf(game, "Canvas/Message/Line"), "Follow Arrow");
        EXPECT_NE(game.engine().Find("Player/Arrow"), nullptr) << "pointing at the first bell";
    }
}

// The alpha is sampled twice: above 0.7 after two frames, then exactly 0 a second later. The exact
// comparison means the fade has to finish, not just come close. Its raycastTarget must be off as
// well, since an invisible image over the screen would still take the taps meant for the HUD.
TEST(Streets, OpenFromBlack) {
    GameRun game;
    game.engine().scenes().LoadSceneAsync(kFirstStreet);
    ASSERT_TRUE(game.WaitForScene(kFirstStreet));
    const auto& fade = *game.Object("Canvas/Fade").GetComponent<engine::Image>();
    game.Frames(2);
    EXPECT_GT(fade.color.a, 0.7F) << "dark as the street opens";
    game.Seconds(1.0);
    EXPECT_EQ(fade.color.a, 0.0F) << "then clear, and out of the way";
    EXPECT_FALSE(fade.raycastTarget);
}

// The teaching street played through as a player would: both bells rung from their volumes
// with the ring button, the neighbour let out, then the exit.
class FirstStreet : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests below can use GM
    // without checking it again.
    void SetUp() override {
        game.engine().scenes().LoadSceneAsync(kFirstStreet);
        ASSERT_TRUE(game.WaitForScene(kFirstStreet));
        game.Seconds(0.5);
        ASSERT_NE(GameManager::GM, nullptr);
    }

    void PlacePlayerAt(std::string_view path) {
        PlacePlayer(game, game.Object(path).transform().position());
    }

    // Rings from the bell's volume, then steps well away from the neighbour's walk.
    void Ring(int house) {
        // House numbers start at 1 and select scene objects by path: Ring(2) uses "House 2/Bell
        // Volume". The tap needs the player in that volume first, as the ring button is absent
        // elsewhere.
        const std::string name = "House " + std::to_string(house);
        PlacePlayerAt(name + "/Bell Volume");
        game.Tap("Canvas/HUD/Ring");
        // The extra half second puts the check past the end of the ring instead of right on it.
        // The later wait of kNextTargetDelay runs from the new position, so on return the next
        // instruction is already showing.
        game.Seconds(BellRing::kFinishDelay + 0.5);
        EXPECT_EQ(TextOf(game, "Canvas/Message/Line"), "Hide for a while");
        PlacePlayer(game, {0, 0, -4});
        game.Seconds(BellRing::kNextTargetDelay);
    }

    GameRun game;
};

TEST_F(FirstStreet, ItsBellsAndExitCanBeReachedAndCompleteTheLevel) {
    // Capturing starts after SetUp has loaded the street, so the log covers the play and not the
    // loading.
    engine::LogCapture log;
    EXPECT_EQ(game.engine().Find("Canvas/HUD/Ring"), nullptr) << "only at a bell";
    Ring(1);
    EXPECT_EQ(TextOf(game, "Canvas/HUD/Bells"), "1/2");
    EXPECT_NE(game.engine().Find("Neighbour 1"), nullptr)
        << "the first bell lets its neighbour out";
    EXPECT_EQ(TextOf(game, "Canvas/Message/Line"), "Follow Arrow");

    Ring(2);
    EXPECT_EQ(TextOf(game, "Canvas/HUD/Bells"), "2/2");
    EXPECT_EQ(TextOf(game, "Canvas/Message/Line"), "Leave Street");
    // Fatal, because a player who was caught could not complete the level and the checks at the
    // exit would only add noise.
    ASSERT_EQ(GameManager::GM->gameState, GameManager::GameState::Start) << "never caught";

    PlacePlayerAt("Exit");
    game.Seconds(1.5);
    EXPECT_EQ(GameManager::GM->gameState, GameManager::GameState::LevelCompleted);
    EXPECT_NE(game.engine().Find("Canvas/Level Completed"), nullptr);
    EXPECT_EQ(TextOf(game, "Canvas/Level Completed/Window/Stat"), "Bells rung: 2/2");
    EXPECT_TRUE(game.Shown("Camera Rig/Main Camera/Confetti")) << "a win rains confetti";
    EXPECT_TRUE(log.Contains("Level event Completed 01"));
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
}

// Anywhere on the door's front step is at the bell, its corners too.
TEST_F(FirstStreet, TheWholeFrontStepIsAtTheBell) {
    const engine::Transform& house = game.Object("House 1").transform();
    // The points are in the house's own space and TransformPoint turns them into world positions,
    // so they follow the house if it is moved or turned. They lie 1.9 to either side at depth
    // -0.9, and in the middle at depth -3.1.
    for (const engine::Vector3 step :
         {engine::Vector3{1.9F, 0, -0.9F}, {-1.9F, 0, -0.9F}, engine::Vector3{0, 0, -3.1F}}) {
        SCOPED_TRACE(engine::ToString(step));
        PlacePlayer(game, house.TransformPoint(step));
        game.Seconds(0.3);
        EXPECT_NE(game.engine().Find("Canvas/HUD/Ring"), nullptr);
        // Leaving between points makes the button vanish, so its presence at the next point cannot
        // be left over from the last one.
        PlacePlayer(game, {0, 0, -4});
        game.Seconds(0.3);
        EXPECT_EQ(game.engine().Find("Canvas/HUD/Ring"), nullptr) << "and gone off the step";
    }
}

// The first street teaches the getaway, and what it teaches works for a person at the keys:
// ring, wait for the controls, run up the street, keep out of sight until she has looked.
TEST_F(FirstStreet, ItsHintTeachesAGetawayThatWorks) {
    // Held by reference across the whole ring, so both framing checks read the live camera: below
    // 0.6 straight after the tap, exactly 1 once movement is unlocked.
    const engine::FramingTransposer& camera =
        *GameManager::GM->cameraManager->normelCam->transposer();
    PlacePlayerAt("House 1/Bell Volume");
    game.Tap("Canvas/HUD/Ring");
    EXPECT_LT(camera.framing, 0.6F) << "the ring is framed close and low";
    PlayerCharacter& player = *GameManager::GM->playerAnimator;
    ASSERT_TRUE(game.WaitUntil([&player] { return !player.lockMovement; }, 5.0));
    EXPECT_EQ(camera.framing, 1.0F) << "and back up when she answers";
    game.Frames(1);
    EXPECT_EQ(TextOf(game, "Canvas/HUD/Escape Hint"), EscapeHint::kRunText);

    game.Seconds(0.3);  // a person's reaction
    auto& input = game.engine().System<engine::InputSystem>();
    // The key counts as held from here until ReleaseKey, so the player runs for the full two
    // seconds.
    input.PressKey(engine::KeyCode::W);
    game.Seconds(2.0);
    input.ReleaseKey(engine::KeyCode::W);
    // Only the start of the text is compared, since the seconds that follow kHideText keep
    // changing.
    ASSERT_TRUE(game.WaitUntil(
        [this] {
            return TextOf(game, "Canvas/HUD/Escape Hint").starts_with(EscapeHint::kHideText);
        },
        10.0));
    // TextOf returns a copy, which keeps the old count for comparison after the label has moved
    // on.
    const std::string counting = TextOf(game, "Canvas/HUD/Escape Hint");
    game.Seconds(2.0);
    EXPECT_NE(TextOf(game, "Canvas/HUD/Escape Hint"), counting) << "the seconds count down";
    ASSERT_TRUE(
        game.WaitUntil([this] { return TextOf(game, "Canvas/HUD/Escape Hint").empty(); }, 12.0));
    EXPECT_EQ(GameManager::GM->gameState, GameManager::GameState::Start) << "never caught";
}

// The counterpart of the getaway: same bell, same tap, but no step away. Six seconds beyond the
// ring leave the neighbour time to come out and catch the player.
TEST_F(FirstStreet, StayingAtTheDoorGetsThePlayerCaughtByTheNeighbour) {
    engine::LogCapture log;
    PlacePlayerAt("House 1/Bell Volume");
    game.Tap("Canvas/HUD/Ring");
    game.Seconds(BellRing::kFinishDelay + 6.0);
    EXPECT_EQ(GameManager::GM->gameState, GameManager::GameState::LevelFailed);
    EXPECT_TRUE(log.Contains("Level event Failed 01"));
}

// The streets with a police group: a full heat bar brings the car up the street and the officer
// out on his patrol.
TEST(Streets, AFullHeatBarBringsThePolice) {
    GameRun game;
    for (const int scene : {6, 10}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        game.engine().scenes().LoadSceneAsync(scene);
        ASSERT_TRUE(game.WaitForScene(scene));
        game.Seconds(1.0);
        EXPECT_EQ(game.engine().Find("Police"), nullptr) << "not before the bar is full";
        // Fills the bar directly instead of earning the heat through play. The car is then looked
        // for after one second and the officer after four more, with the player still uncaught.
        CanvasManager::CM->levelProgress->UpdateProgress(1.0F, 0.5F, true);
        game.Seconds(1.0);
        ASSERT_NE(game.engine().Find("Police"), nullptr);
        game.Seconds(4.0);
        EXPECT_NE(game.engine().Find("Police/Officer"), nullptr) << "dropped at the stop";
        EXPECT_EQ(GameManager::GM->gameState, GameManager::GameState::Start);
    }
}

// The watchers of the later streets, each with the player standing where it looks.
TEST(StreetWatchers, CatchThePlayerStandingWhereTheyLook) {
    // The offset is added to the watcher's world position without turning it. For the lamp, (-4.9,
    // 3.4) on the ground is about 6 units from the post, since 24.01 + 11.56 = 35.57 and its root
    // is 5.96.
    const struct {
        int scene;
        const char* watcher;
        engine::Vector3 offset;
    } cases[] = {
        {3, "Security Camera/Watched Area", {0, 0, 0}},
        // Where the light's swing lingers, at the end of its sweep.
        {4, "Lamp Post", {-4.9F, 0, 3.4F}},
        {5, "Security Camera/Watched Area", {0, 0, 0}},
    };
    GameRun game;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.watcher) + " in scene " + std::to_string(c.scene));
        game.engine().scenes().LoadSceneAsync(c.scene);
        ASSERT_TRUE(game.WaitForScene(c.scene));
        game.Seconds(0.5);
        PlacePlayer(game, game.Object(c.watcher).transform().position() + c.offset);
        // Long enough for a swinging light to come round to the player, who never moves.
        game.Seconds(8.0);
        EXPECT_EQ(GameManager::GM->gameState, GameManager::GameState::LevelFailed);
    }
}

}  // namespace
