/*
 * Checks which row the handler reports as the current one, and how it finds its references in a
 * hierarchy. The progress cases load a bridge of a given length, set targetCount directly and ask
 * for the row, so no jumper has to cross first. The authoring test builds a small hierarchy by
 * hand instead of loading the scene.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>

#include "app/GameTypes.h"
#include "levels/glassbridge/MoveAiOnGlass.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "tests/levels/glassbridge/bridge/BridgeScene.h"

namespace {

using bridge_scene::BridgeScene;

// Negative, so it can't be mistaken for an index into the rows.
constexpr int kLanding = -1;

struct RowCase {
    int columnCount;
    int targetCount;
    // A row of glassRows, or kLanding.
    int expectedRow;
};

// Names the case in test output: "10Rows_Reached12".
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.columnCount << "Rows_Reached" << c.targetCount;
}

class CurrentRow : public ::testing::TestWithParam<RowCase> {};

// With 10 rows, a count of 9 gives row 9, the last one; counts of 10 and 12 both give the bridge's
// lastPoint. The completed flag is read after GetCurrentRow and has to be true in the landing
// cases and false in the others.
TEST_P(CurrentRow, IsTheNextRowUntilEveryRowIsReachedThenTheLanding) {
    const RowCase& c = GetParam();
    BridgeScene scene({.columnCount = c.columnCount});
    scene.Load();
    scene.bookkeeping->targetCount = c.targetCount;
    const GlassRow* expected = c.expectedRow == kLanding
                                   ? scene.bridge->lastPoint.get()
                                   : &scene.RowAt(static_cast<std::size_t>(c.expectedRow));
    EXPECT_EQ(scene.bookkeeping->GetCurrentRow(), expected);
    EXPECT_EQ(scene.bookkeeping->allTargetsCompleted, c.expectedRow == kLanding);
}

// The counts sit on both sides of the switch to the landing, with one beyond the bridge's length
// and a bridge of a single row, where the first row is also the last.
INSTANTIATE_TEST_SUITE_P(Progress, CurrentRow,
                         ::testing::Values(RowCase{10, 0, 0}, RowCase{10, 9, 9},
                                           RowCase{10, 10, kLanding}, RowCase{10, 12, kLanding},
                                           RowCase{1, 0, 0}, RowCase{1, 1, kLanding}),
                         [](const ::testing::TestParamInfo<RowCase>& param) {
                             // GoogleTest takes letters, digits and underscores in these names and
                             // wants them unique, so PrintTo must not print spaces or signs, and
                             // two cases may not share both counts.
                             return ::testing::PrintToString(param.param);
                         });

TEST(CurrentRowWithoutABridge, IsNullWithALogLine) {
    BridgeScene scene;
    scene.Load();
    scene.bookkeeping->brdgeHandler.Reset();
    const engine::LogCapture log;
    EXPECT_EQ(scene.bookkeeping->GetCurrentRow(), nullptr);
    EXPECT_TRUE(log.ContainsPart("has no brdgeHandler"));
    EXPECT_FALSE(scene.bookkeeping->allTargetsCompleted);
}

TEST(TemperedGlassAuthoring, GetrefferencesFindsTheBridgeAndThePlayerBelowIt) {
    RegisterGameTypes();
    engine::Engine engine;
    engine::GameObject& level = engine.CreateGameObject("Level");
    auto& handler = level.AddComponent<TemperedGlassHandler>();
    engine::GameObject& props = engine.CreateGameObject("Props", &level.transform());
    // Left switched off so that it does not try to build itself from nothing.
    engine::GameObject& bridge = engine.CreateGameObject("Bridge", &props.transform());
    bridge.SetActive(false);
    auto& bridgeHandler = bridge.AddComponent<GlassBrdgeHandler>();
    engine::GameObject& player = engine.CreateGameObject("Player", &level.transform());
    auto& jumper =
        engine.CreateGameObject("Body", &player.transform()).AddComponent<MoveAiOnGlass>();

    // Both targets lie two levels below the handler, under Props and under Player, so a search of
    // direct children alone would miss them; the bridge must be found although it is switched off.
    handler.Getrefferences();
    EXPECT_EQ(handler.brdgeHandler, &bridgeHandler);
    EXPECT_EQ(handler.player, &jumper);
}

}  // namespace
