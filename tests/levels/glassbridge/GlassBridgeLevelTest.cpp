/*
 * Plays the glass bridge level from its built scene through taps and simulated time, and checks
 * what a player would meet: the hint, the jumps, pausing, winning and failing. The fixture loads
 * the scene and takes the managers and the player from the level's singleton. Most tests first sit
 * through the hint, because jumps are refused until it ends, then tap a side chosen from the row's
 * temperedGlassIndex and wait for the landing to be judged. Progress is read from targetCount and
 * the outcome from the level's gameState.
 */
#include <gtest/gtest.h>

#include <string>

#include "gamekit/Prefs.h"
#include "gamekit/RunningLevel.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogProblems.h"

using testing_support::GameRun;

namespace {

// An index into the build's scene list. Retry is expected to load this index again and Next the
// one after it.
constexpr int kGlassScene = 8;
constexpr const char* kLeft = "Canvas/Gameplay/Jump Left";
constexpr const char* kRight = "Canvas/Gameplay/Jump Right";

// The glass level opened straight from the build, as its scene starts.
class GlassLevel : public ::testing::Test {
protected:
    // The raw pointers taken here belong to the loaded scene. Retry and Next replace that scene,
    // so a test must not use them after tapping either button.
    void SetUp() override {
        game.engine().scenes().LoadSceneAsync(kGlassScene);
        ASSERT_TRUE(game.WaitForScene(kGlassScene));
        game.Frames(2);
        level = TG::GameManager::Instance();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->temperedGlassHandler, nullptr);
        ASSERT_NE(level->player, nullptr);
        progress = level->temperedGlassHandler.get();
        player = level->player.get();
    }

    // The index is checked by at(), so a row outside the bridge throws instead of reading past the
    // list.
    GlassRow& Row(int index) {
        return *progress->brdgeHandler->glassRows.at(static_cast<std::size_t>(index));
    }
    int rows() const { return progress->brdgeHandler->columnCount; }
    static const char* Button(int panel) { return panel == 0 ? kLeft : kRight; }
    // temperedGlassIndex names the panel that breaks, so the safe one is the other of the two:
    // index 0 gives panel 1, and index 1 gives panel 0.
    static int SafePanel(const GlassRow& row) { return row.temperedGlassIndex == 0 ? 1 : 0; }

    void TapToPlayAndWatchTheHint() {
        game.Tap("Canvas/Start Screen");
        // The wait grows with the bridge because the hint walks the rows twice at 0.1 s each. Ten
        // rows give 4.5 + 2.0 = 6.5 s, against a hint of about 6 s.
        game.Seconds(4.5 + 0.2 * rows());
        ASSERT_EQ(level->levelHandler->gameState, GameState::Play) << "the hint is over";
    }

    // Jumps and waits until the landing has been judged.
    void JumpTo(int panel) {
        game.Tap(Button(panel));
        game.Seconds(2.0);
    }

    GameRun game;
    TG::GameManager* level = nullptr;
    TemperedGlassHandler* progress = nullptr;
    MoveAiOnGlass* player = nullptr;
};

TEST(GlassBridgeScene, LoadsCleanlyAndWaitsForATap) {
    GameRun game;
    // The capture has to exist before the scene is loaded to hear its messages. The fixture loads
    // in SetUp, which would be too early, so this test runs its own game.
    engine::LogCapture log;
    game.engine().scenes().LoadSceneAsync(kGlassScene);
    ASSERT_TRUE(game.WaitForScene(kGlassScene));
    game.Seconds(3.0);
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
    EXPECT_TRUE(log.Contains("GameInit"));
    const TG::GameManager* level = TG::GameManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameState, GameState::Init);
    EXPECT_NE(game.engine().Find("Canvas/Start Screen"), nullptr);
    EXPECT_EQ(game.engine().Find("Canvas/Gameplay"), nullptr) << "no jump controls yet";
    const GlassBrdgeHandler& bridge = *level->temperedGlassHandler->brdgeHandler;
    EXPECT_EQ(static_cast<int>(bridge.glassRows.size()), bridge.columnCount);
    EXPECT_EQ(level->levelHandler->gameState, GameState::Init) << "no hint before the tap";
}

TEST_F(GlassLevel, TheTapStartsTheHintAndJumpsWaitForItsEnd) {
    game.Tap("Canvas/Start Screen");
    EXPECT_EQ(level->gameState, GameState::Play);
    EXPECT_FALSE(game.Shown("Canvas/Start Screen"));
    game.Frames(1);
    EXPECT_TRUE(game.Shown("Canvas/Gameplay")) << "a frame after the tap";

    // Only a frame or so has passed since the hint began and it lasts more than 4 s, so this press
    // comes while jumping is still refused. The second of waiting would reveal a jump that was
    // merely delayed.
    game.Tap(kLeft);
    game.Seconds(1.0);
    EXPECT_EQ(player->characterState, AiCharacterState::Idle) << "the hint is still running";
    EXPECT_EQ(progress->targetCount, 0);
}

// The shell's screens see the level only as the running level: its number is the stored one,
// and a pause holds the state it interrupted.
TEST_F(GlassLevel, AsTheRunningLevelItPausesAndResumesWhereItWas) {
    Prefs::Write(PrefKeys::CurrentLevel, 3);
    RunningLevel* running = RunningLevel::Find();
    // The cast compares the addresses as the same base type, which holds even where the base part
    // does not start at the object's own address.
    ASSERT_EQ(running, static_cast<RunningLevel*>(level));
    EXPECT_EQ(running->levelNumber(), 3);
    // Three of the build's scenes do not count as levels.
    EXPECT_EQ(running->levelCount(), game.engine().scenes().sceneCount() - 3);

    game.Tap("Canvas/Start Screen");
    running->Pause();
    EXPECT_EQ(level->gameState, GameState::Paused);
    EXPECT_EQ(game.engine().time().timeScale(), 0.0F);
    // If this call stored the current state again, it would store Paused, and Resume would put
    // that back instead of Play.
    running->Pause();
    running->Resume();
    EXPECT_EQ(level->gameState, GameState::Play) << "a second pause does not forget the first";
    EXPECT_EQ(game.engine().time().timeScale(), 1.0F);
}

// Once the last row holds, the jump buttons go and the player leaps on to the landing by
// itself; the landing is judged as any other.
TEST_F(GlassLevel, SafePanelsAllTheWayAcrossAndTheLeapToTheLandingCompleteTheLevel) {
    TapToPlayAndWatchTheHint();
    const int levelBefore = Prefs::Read(PrefKeys::CurrentLevel);
    // Stops one row short, since the last jump is followed by the leap and needs finer timing than
    // the fixed wait in JumpTo. With ten rows this makes nine jumps, and targetCount runs from 1
    // to 9.
    for (int row = 0; row < rows() - 1; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        JumpTo(SafePanel(Row(row)));
        ASSERT_EQ(progress->targetCount, row + 1);
        ASSERT_EQ(level->gameState, GameState::Play);
        ASSERT_TRUE(game.Shown("Canvas/Gameplay"));
    }
    game.Tap(Button(SafePanel(Row(rows() - 1))));
    // Polled rather than waited out, so that the next checks fall between crossing the last row
    // and landing.
    ASSERT_TRUE(game.WaitUntil([this] { return progress->targetCount == rows(); }, 3.0));
    game.Frames(1);
    EXPECT_FALSE(game.Shown("Canvas/Gameplay")) << "no buttons once the last row is crossed";
    EXPECT_TRUE(progress->allTargetsCompleted) << "the leap has the landing as its target";
    ASSERT_TRUE(
        game.WaitUntil([this] { return player->characterState == AiCharacterState::None; }, 3.0));
    // The state None marks the landing, and both delays are counted from there. 0.55 s is just
    // past the first delay of 0.5 s; another 2.1 s makes 2.65 s, just past the second of 2.5 s.
    game.Seconds(0.55);
    EXPECT_EQ(level->gameState, GameState::Completed) << "0.5 s after the landing";
    EXPECT_FALSE(game.Shown("Canvas/Level Completed"));
    game.Seconds(2.1);
    EXPECT_TRUE(game.Shown("Canvas/Level Completed")) << "2.5 s after the landing";
    EXPECT_TRUE(game.Shown("Camera Rig/Main Camera/Confetti")) << "a celebration with the screen";
    const auto* stat =
        game.Object("Canvas/Level Completed/Window/Stat").GetComponent<engine::Text>();
    ASSERT_NE(stat, nullptr);
    // The stat counts rows and leaves the landing out: a bridge of ten reads "Reached: Row 10/10".
    EXPECT_EQ(stat->text, "Reached: Row " + std::to_string(rows()) + "/" + std::to_string(rows()));

    game.Tap("Canvas/Level Completed/Window/Next");
    EXPECT_TRUE(game.WaitForScene(kGlassScene + 1));
    EXPECT_EQ(Prefs::Read(PrefKeys::CurrentLevel), levelBefore + 1);
}

TEST_F(GlassLevel, AMarkedPanelShattersAndTheLevelFailsOnce) {
    TapToPlayAndWatchTheHint();
    const int marked = Row(0).temperedGlassIndex;
    // A Ref compares equal to null once its object is destroyed, so it can still be asked after
    // the shatter, when a raw pointer would dangle.
    const engine::Ref<Break> panel = Row(0).glasses.at(static_cast<std::size_t>(marked));
    engine::Transform& body = player->transform().Find("Body")->transform();
    game.Tap(Button(marked));
    game.Seconds(1.4);
    EXPECT_EQ(panel, nullptr) << "shattered";
    EXPECT_EQ(level->gameState, GameState::Failed);
    // A jump onto a breaking panel still counts as a target reached, so the count is 1 although
    // the level is lost.
    EXPECT_EQ(progress->targetCount, 1) << "counted before the judgement";
    game.Seconds(1.0);
    EXPECT_TRUE(game.Shown("Canvas/Level Failed"));
    EXPECT_LT(body.position().y, -2.0F) << "falling through the gap";
    const auto* cameras = game.Object("Camera Rig").GetComponent<engine::StateDrivenCamera>();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(cameras->LiveChild(), nullptr);
    EXPECT_EQ(cameras->LiveChild()->gameObject().name(), "Fall Cam") << "looking after the body";

    game.Tap(kRight);
    game.Seconds(2.0);
    EXPECT_EQ(progress->targetCount, 1) << "no jumps after the fall";

    game.Tap("Canvas/Level Failed/Window/Retry");
    EXPECT_TRUE(game.WaitForScene(kGlassScene));
}

TEST_F(GlassLevel, ASecondPressDuringAJumpIsIgnored) {
    TapToPlayAndWatchTheHint();
    const int safe = SafePanel(Row(0));
    game.Tap(Button(safe));
    // No time is allowed between the taps. A press that replaced the first would put the player on
    // the marked panel, and one that was queued would raise the count to 2. The checks on the
    // count and on currentGlass rule out both.
    game.Tap(Button(1 - safe));
    game.Seconds(2.0);
    EXPECT_EQ(level->gameState, GameState::Play);
    EXPECT_EQ(progress->targetCount, 1);
    EXPECT_EQ(player->currentGlass.get(), Row(0).glasses.at(static_cast<std::size_t>(safe)).get());
}

}  // namespace
