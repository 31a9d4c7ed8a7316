/*
 * Loads the candy scene by name, lets it run for a second without input, and checks that it logs
 * no problems and rests in its initial state with the start screen up.
 */
#include <gtest/gtest.h>

#include "levels/candy/Candy.h"
#include "levels/candy/GameManager.h"
#include "levels/candy/LevelManager.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogProblems.h"

namespace {

// The level as the build ships it: its data and the candy components agree on every field.
TEST(CandyLevelScene, LoadsCleanlyWithItsFirstModelAndWaitsForATap) {
    testing_support::GameRun game;
    // Opened before the load, so messages logged while the scene is being read are caught too.
    engine::LogCapture log;
    const int scene = game.engine().scenes().IndexOf("Candy");
    // A scene missing from the build gives a negative index, and the test stops here instead of
    // trying to load it.
    ASSERT_GE(scene, 0);
    game.engine().scenes().LoadSceneAsync(scene);
    ASSERT_TRUE(game.WaitForScene(scene));
    game.Seconds(1.0);
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
    EXPECT_TRUE(log.Contains("GameInit"));
    const Candy_::GameManager* level = Candy_::GameManager::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameState, GameState::Init);
    ASSERT_NE(level->levelManager, nullptr);
    const Candy* candy = level->levelManager->candy.get();
    ASSERT_NE(candy, nullptr);
    EXPECT_GT(candy->totalOuterPatch, 0);
    // The counter starts at the full length of the path and falls as pieces are cut.
    EXPECT_EQ(candy->totalOuterPatch, static_cast<int>(candy->outerPath.size()));
    EXPECT_FALSE(candy->innerPath.empty());
    EXPECT_TRUE(game.Shown("Canvas/Start Screen"));
}

}  // namespace
