/*
 * Plays the red light race in the built game through its real screens: load, tap to start, then
 * win, get shot or run out of time, and follow the popup to the next scene. The fixture waits for
 * the scene and keeps pointers to the race, the lights and the player; these belong to that scene,
 * so they are not to be used once another has loaded. Input goes through taps and a held joystick,
 * and results are read from the game state, the shown objects and their texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamekit/Constant.h"
#include "gamekit/Prefs.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/PlayerConfig.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "shell/screens/FadeSystem.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogProblems.h"

using testing_support::GameRun;

namespace {

// The index the scene is loaded by; the next level is expected at the index after it.
constexpr int kRaceScene = 7;
constexpr float kFinishLineZ = 36.0F;

// The race opened straight from the build, as its scene starts.
class Race : public ::testing::Test {
protected:
    void SetUp() override {
        game.engine().scenes().LoadSceneAsync(kRaceScene);
        // Loading is asynchronous, so the two instances can't be read until the scene is there. A
        // failed ASSERT in SetUp also keeps the test body from running with null pointers.
        ASSERT_TRUE(game.WaitForScene(kRaceScene));
        game.Frames(2);
        race = LevelManager_RedLight_Run::Instance();
        lights = RLightGLight_Handler::Instance();
        ASSERT_NE(race->player, nullptr);
        player = race->player.get();
    }

    // A missing Text component gives a readable mismatch in the test output instead of a null
    // dereference.
    std::string TextOf(std::string_view path) {
        const auto* label = game.Object(path).GetComponent<engine::Text>();
        return label != nullptr ? label->text : "(no text)";
    }
    void TapToStart() { game.Tap("Canvas/Tap To Start"); }

    // A thumb on the joystick, pushed all the way up the screen.
    void HoldStickForward() {
        auto& rect = *player->joystick->gameObject().GetComponent<engine::RectTransform>();
        const auto corners = rect.GetWorldCorners();
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre of the stick.
        const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                     (corners[0].y + corners[2].y) / 2};
        auto& input = game.engine().System<engine::InputSystem>();
        // The press gets a frame of its own, so the stick sees a touch at its centre first and a
        // drag afterwards. The pointer stays down when this returns; a test that goes on to tap a
        // button has to release it first.
        input.PressPointer(centre);
        game.Frames(1);
        // One full height above the centre: for a stick from y 100 to 300 the thumb goes from 200
        // to 400, past the top edge at 300.
        input.MovePointer({centre.x, centre.y + std::abs(corners[2].y - corners[0].y)});
    }

    GameRun game;
    LevelManager_RedLight_Run* race = nullptr;
    RLightGLight_Handler* lights = nullptr;
    PlayerCharacter* player = nullptr;
};

// Doesn't use the fixture, whose SetUp loads the scene: the log capture has to be open before the
// load to catch warnings raised during it.
TEST(RaceScene, LoadsCleanlyWithItsCrowdAndWaitsForATap) {
    GameRun game;
    engine::LogCapture log;
    game.engine().scenes().LoadSceneAsync(kRaceScene);
    ASSERT_TRUE(game.WaitForScene(kRaceScene));
    game.Seconds(3.0);
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
    const RLightGLight_Handler* lights = RLightGLight_Handler::Instance();
    ASSERT_NE(lights->aiHolder, nullptr);
    // Compared with the handler's own aiCount, so the scene's crowd may change size without
    // breaking the test.
    EXPECT_EQ(static_cast<int>(lights->aiHolder->aiCharacters.size()), lights->aiCount);
    EXPECT_EQ(LevelManager_RedLight_Run::Instance()->gameState, GameState::Init);
    EXPECT_FALSE(lights->gamestart);
    EXPECT_NE(game.engine().Find("Canvas/Tap To Start"), nullptr);
    EXPECT_NE(game.engine().Find("Canvas/HUD/Green Light"), nullptr);
    EXPECT_EQ(game.engine().Find("Canvas/HUD/Red Light"), nullptr);
}

// The race's HUD links the privacy page once play has begun, and the race carries the full-screen
// fade its reward screen runs, clear until asked.
TEST_F(Race, ItsPrivacyButtonOpensThePolicyAndItsFadeWaitsClear) {
    TapToStart();
    game.Tap("Canvas/HUD/Privacy");
    // Has to be fatal, as calling back() on an empty list is undefined.
    ASSERT_FALSE(game.urls().opened().empty());
    EXPECT_EQ(game.urls().opened().back(), Constant::PP());

    FadeSystem* fade = FadeSystem::FindInstance();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->anim, nullptr);
    EXPECT_EQ(fade->anim->currentStateName(), "Clear");
    fade->FadeIn();
    game.Seconds(0.1);
    EXPECT_NE(fade->anim->currentStateName(), "Clear");
}

TEST_F(Race, CrossingTheFinishLineWinsAndLeadsOn) {
    TapToStart();
    EXPECT_EQ(race->gameState, GameState::Play);
    EXPECT_FALSE(game.Shown("Canvas/Tap To Start"));
    EXPECT_TRUE(game.Shown("Canvas/HUD/Guide"));
    game.Frames(1);
    // The label drops fractions of a second, so a single frame off the full minute already reads
    // 00:59.
    EXPECT_EQ(TextOf("Canvas/HUD/Countdown"), "00:59");

    // Two units short of the line, so that the run over it fits into the next 1.5 s.
    player->transform().SetPosition({0.0F, 0.0F, kFinishLineZ - 2.0F});
    HoldStickForward();
    game.Seconds(1.5);
    EXPECT_EQ(race->gameState, GameState::Completed);
    const std::string frozen = TextOf("Canvas/HUD/Countdown");
    // The finish falls somewhere within the 1.5 s run, so after this wait it lies 2 to 3.5 s back,
    // too early for the popup; the 3 s below make that 5 to 6.5 s.
    game.Seconds(2.0);
    EXPECT_EQ(TextOf("Canvas/HUD/Countdown"), frozen) << "the countdown stops at the finish";
    EXPECT_FALSE(game.Shown("Canvas/Level Completed"));
    game.Seconds(3.0);
    ASSERT_TRUE(game.Shown("Canvas/Level Completed")) << "5 s after the finish";

    // The reward screen: with no video to watch, the claim pays the plain 200, the coins count
    // the shown reward down as they fly, and the next level follows.
    const int levelBefore = Prefs::Read(PrefKeys::CurrentLevel);
    // The thumb is still on the stick from HoldStickForward and has to be lifted before the claim
    // is tapped.
    game.engine().System<engine::InputSystem>().ReleasePointer();
    game.Frames(1);
    EXPECT_EQ(TextOf("Canvas/Level Completed/Window/Reward/Amount"), "200");
    EXPECT_TRUE(game.Shown("Camera Rig/Main Camera/Confetti")) << "confetti over the screen";
    EXPECT_FALSE(game.Shown("Canvas/Level Completed/Window/Multiplier")) << "no video, no bar";
    EXPECT_FALSE(game.Shown("Canvas/Level Completed/Window/No Thanks"))
        << "the claim is the plain take";
    game.Tap("Canvas/Level Completed/Window/Claim");
    // Long enough for the coins to land and the shown amount to reach 0.
    game.Seconds(1.6);
    EXPECT_EQ(TextOf("Canvas/Level Completed/Window/Reward/Amount"), "0");
    // An exact total, not a difference, so it relies on the run starting with no diamonds saved.
    EXPECT_EQ(Prefs::Read(PrefKeys::TotalDiamond), 200);
    EXPECT_TRUE(game.WaitForScene(kRaceScene + 1));
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), levelBefore + 1);
}

TEST_F(Race, RunningOnRedGetsThePlayerShot) {
    TapToStart();
    HoldStickForward();
    // The stick is held all through the green phase, so the player is already moving when the
    // state turns to Paused, which is the red light.
    ASSERT_TRUE(game.WaitUntil([this] { return race->gameState == GameState::Paused; }, 10.0));
    EXPECT_TRUE(game.Shown("Canvas/HUD/Red Light"));
    game.Frames(1);
    EXPECT_EQ(race->gameState, GameState::Failed) << "still moving a frame after the red light";
    const engine::TextMesh* label = player->GetComponent<PlayerConfig>()->nameTitle.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Eliminated \n 456");
    // This wait and the next one bracket the 5 s delay: hidden at about 4.8 s, shown at about 5.2
    // s.
    game.Seconds(4.8);
    EXPECT_FALSE(game.Shown("Canvas/Level Failed"));
    game.Seconds(0.4);
    ASSERT_TRUE(game.Shown("Canvas/Level Failed")) << "5 s after the shot";
    game.engine().System<engine::InputSystem>().ReleasePointer();
    game.Frames(1);
    game.Tap("Canvas/Level Failed/Window/Retry");
    EXPECT_TRUE(game.WaitForScene(kRaceScene));
}

TEST_F(Race, StandingStillRunsOutOfTime) {
    TapToStart();
    // The race is still on after 59 s and lost by 60.5 s, which brackets the one minute given.
    game.Seconds(59.0);
    EXPECT_NE(race->gameState, GameState::Failed);
    game.Seconds(1.5);
    EXPECT_EQ(race->gameState, GameState::Failed);
    EXPECT_EQ(TextOf("Canvas/HUD/Countdown"), "00:00");
    // Shot runners leave aiCharacters, so an empty list means that the crowd is done and the
    // player's turn has come.
    ASSERT_TRUE(game.WaitUntil([this] { return lights->aiHolder->aiCharacters.empty(); }, 5.0))
        << "every runner still in the race is shot, then the player";
    // The popup follows the player's shot by 5 s; the extra second leaves room for the shot
    // itself.
    game.Seconds(6.0);
    EXPECT_TRUE(game.Shown("Canvas/Level Failed"));
}

}  // namespace
