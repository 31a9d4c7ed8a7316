/*
 * Checks how the bridge builds itself on loading and how its timed sequences run afterwards: the
 * hint, the lamps and the breaking of all panels. Layout tests load a scene and read positions or
 * marks at once. Timing tests start a sequence, step the engine frame by frame and note when each
 * change is first seen, then compare those times with lower bounds and in places upper ones. Their
 * loops also stop after a fixed simulated time, so a sequence that never finishes fails the test
 * instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "levels/common/GameState.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/levels/glassbridge/bridge/BridgeScene.h"

namespace {

using bridge_scene::BridgeScene;
using bridge_scene::kFrame;
using engine::Vector3;

constexpr float kNear = 1e-4F;

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

// The two authored rows stay even when fewer are asked for: 1 and 2 both give 2 rows, and 10 gives
// 10.
std::size_t RowsBuilt(int columnCount) {
    return static_cast<std::size_t>(std::max(columnCount, 2));
}

// A lamp without a material counts as dark.
bool Glows(const engine::MeshRenderer& lamp) {
    const engine::Material* material = lamp.sharedMaterial();
    return material != nullptr && material->IsKeywordEnabled("_EMISSION");
}

class BuiltBridge : public ::testing::TestWithParam<int> {};

TEST_P(BuiltBridge, RowsStandOneStepApartWithTheLandingRowOneStepBehindTheLast) {
    BridgeScene scene({.columnCount = GetParam()});
    scene.Load();
    const GlassBrdgeHandler& bridge = *scene.bridge;
    ExpectNear(bridge.rowsDistance, bridge_scene::kRowStep, "rowsDistance");

    const std::size_t rows = RowsBuilt(GetParam());
    ASSERT_EQ(bridge.glassRows.size(), rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const engine::Transform& row = scene.RowAt(i).transform();
        EXPECT_EQ(row.parent(), &bridge.transform()) << "row " << i;
        // With ten rows the last one has i = 9 and stands at (6.5, 1, 27).
        ExpectNear(row.position(),
                   bridge_scene::kBridgeOrigin + bridge_scene::kRowStep * static_cast<float>(i),
                   "row position");
    }

    const Vector3 last = scene.RowAt(rows - 1).transform().position();
    const engine::Transform& landing = bridge.lastPoint->transform();
    const engine::Transform& holder = *landing.parent();
    const Vector3 step = bridge_scene::kRowStep;
    // The holder's x goes from 1 to 0 against its area, which leaves it at the area's own x of 5
    // in the world.
    EXPECT_FLOAT_EQ(holder.localPosition().x, 0.0F) << "the holder's local x is reset";
    EXPECT_FLOAT_EQ(holder.localPosition().y, bridge_scene::kLandingHolder.y)
        << "the holder keeps its height";
    EXPECT_NEAR(holder.position().z, last.z, kNear) << "the holder comes level with the last row";
    // Where the landing row stood against its holder before the reset moved them together.
    const float holderHeight = bridge_scene::kLandingArea.y + bridge_scene::kLandingHolder.y;
    // The holder is at height 2 and the last row at height 1, so the expected offset is (0.25, -1,
    // 3). With ten rows the holder ends at z 27 and the landing row at z 30.
    ExpectNear(landing.position() - holder.position(),
               {step.x * 0.5F, last.y + step.y - holderHeight, step.z}, "landing against holder");
}

// One count below the authored two rows, one equal to them, and one that makes the bridge add
// rows.
INSTANTIATE_TEST_SUITE_P(ColumnCounts, BuiltBridge, ::testing::Values(1, 2, 10));

TEST(BridgeData, AnEndlessRowCountIsRefusedAndTheBridgeKeepsItsTwoRows) {
    BridgeScene scene({.columnCount = 2147483647});
    // The bridge reads its count while the scene loads, so the capture must be in place before
    // Load.
    engine::LogCapture log;
    scene.Load();
    EXPECT_TRUE(log.ContainsPart("GlassBrdgeHandler.columnCount: expected a count from 0 to 100"));
    EXPECT_EQ(scene.bridge->glassRows.size(), 2U);
}

std::vector<int> ChosenSides(std::uint32_t seed) {
    // A new scene and engine for each call, so the random sequence starts again from the seed.
    BridgeScene scene({.columnCount = 10, .seed = seed});
    scene.Load();
    std::vector<int> sides;
    for (const auto& row : scene.bridge->glassRows) {
        sides.push_back(row->temperedGlassIndex);
    }
    return sides;
}

TEST(BridgeChoice, EveryRowMarksExactlyThePanelItsIndexNames) {
    std::set<int> sidesSeen;
    // Fixed seeds keep the outcome the same from run to run, while five bridges of ten rows give
    // both sides room to appear.
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        BridgeScene scene({.columnCount = 10, .seed = seed});
        scene.Load();
        for (std::size_t i = 0; i < scene.bridge->glassRows.size(); ++i) {
            const GlassRow& row = scene.RowAt(i);
            const auto marked = std::count_if(row.glasses.begin(), row.glasses.end(),
                                              [](const auto& panel) { return panel->istempered; });
            // This count and the next check belong together: one marked panel in the row, and it
            // is the one the index names, so the other is unmarked.
            EXPECT_EQ(marked, 1) << "seed " << seed << ", row " << i;
            EXPECT_TRUE(
                scene.PanelAt(i, static_cast<std::size_t>(row.temperedGlassIndex)).istempered)
                << "seed " << seed << ", row " << i;
            sidesSeen.insert(row.temperedGlassIndex);
        }
    }
    EXPECT_EQ(sidesSeen, (std::set<int>{0, 1})) << "both sides come up over fifty rows";
}

TEST(BridgeChoice, TheSameSeedBuildsTheSameBridge) {
    EXPECT_EQ(ChosenSides(7), ChosenSides(7));
}

TEST(BridgeAuthoring, GetRowsListsTheRowChildrenInOrderAndSkipsTheRest) {
    BridgeScene scene({.columnCount = 4});
    scene.Load();
    // A copy of the list the bridge made at load, two authored rows and two added ones. Comparing
    // whole lists checks the order too, and the rail must not appear because it has no GlassRow.
    const std::vector<engine::Ref<GlassRow>> built = scene.bridge->glassRows;
    scene.bridge->glassRows.clear();
    scene.bridge->GetRows();
    EXPECT_EQ(scene.bridge->glassRows, built);
}

// What a frame-by-frame watch of the hint saw, in seconds after it was started.
struct HintWatch {
    // In the times, -1 means not seen yet; real times are never negative.
    std::vector<double> firstTinted;
    std::vector<std::set<const Break*>> tintedPanels;
    double playOpened = -1.0;
};

HintWatch WatchHint(BridgeScene& scene) {
    const std::size_t rows = scene.bridge->glassRows.size();
    HintWatch watch{std::vector<double>(rows, -1.0), std::vector<std::set<const Break*>>(rows)};
    const double start = scene.Now();
    scene.bridge->GlowUnTemperedGlasses_();
    // A ten-row hint takes about 6 s, so 20 s is ample. If play never opens, playOpened stays -1
    // and fails the caller's lower bound.
    while (watch.playOpened < 0.0 && scene.Now() - start < 20.0) {
        scene.engine.Step(kFrame);
        const double now = scene.Now() - start;
        for (std::size_t r = 0; r < rows; ++r) {
            for (const auto& panel : scene.RowAt(r).glasses) {
                // Both panels of the row are looked at in each frame, so a tint on the wrong one
                // is caught even if it is gone again before the hint ends.
                if (BridgeScene::SurfaceMaterial(*panel) == scene.safe) {
                    watch.tintedPanels[r].insert(panel.get());
                    if (watch.firstTinted[r] < 0.0) {
                        watch.firstTinted[r] = now;
                    }
                }
            }
        }
        if (scene.level->gameState == GameState::Play) {
            watch.playOpened = now;
        }
    }
    return watch;
}

// In play the hint takes two passes and the glass ends up plain again. In testing it takes one
// pass and the safe panels keep their tint.
struct HintCase {
    const char* name;
    bool isTesting;
    // How many times the hint walks the rows with 0.1 s per row.
    int passes;
};

class BridgeHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(BridgeHint, TintsEachRowsSafePanelFrontToBackThenOpensPlay) {
    const HintCase& c = GetParam();
    BridgeScene scene({.columnCount = 10, .isTesting = c.isTesting});
    scene.Load();
    ASSERT_EQ(scene.level->gameState, GameState::Init);
    const HintWatch watch = WatchHint(scene);

    for (std::size_t r = 0; r < 10; ++r) {
        const GlassRow& row = scene.RowAt(r);
        // The hint shows where to step, so the tint belongs on the panel that temperedGlassIndex
        // does not name.
        const Break& safe = scene.PanelAt(r, row.temperedGlassIndex == 0 ? 1 : 0);
        const Break& marked = scene.PanelAt(r, static_cast<std::size_t>(row.temperedGlassIndex));
        EXPECT_EQ(watch.tintedPanels[r], std::set<const Break*>{&safe}) << "row " << r;
        EXPECT_EQ(BridgeScene::SurfaceMaterial(safe), c.isTesting ? scene.safe : scene.glass)
            << "row " << r;
        EXPECT_EQ(BridgeScene::SurfaceMaterial(marked), scene.glass) << "row " << r;
        if (r == 0) {
            EXPECT_GE(watch.firstTinted[r], 2.0);
        } else {
            // The small allowance absorbs rounding in the summed frame times.
            EXPECT_GE(watch.firstTinted[r] - watch.firstTinted[r - 1], 0.1 - 1e-6) << "row " << r;
        }
    }
    // Each wait ends in the first frame at or after its time, so each may run a frame over.
    const double earliest = 4.0 + 0.1 * 10 * c.passes;
    EXPECT_GE(watch.playOpened, earliest);
    // For play the window is 6.0 s plus 24 frames, so up to 6.4 s; for testing it is 5.0 s plus 14
    // frames, about 5.23 s.
    EXPECT_LE(watch.playOpened, earliest + (10 * c.passes + 4) * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Modes, BridgeHint,
                         ::testing::Values(HintCase{"Play", false, 2},
                                           HintCase{"Testing", true, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(BridgeLights, RowLampsLightFrontToBackUpToTheirEmptySlotThenTheStage) {
    BridgeScene scene({.columnCount = 4});
    scene.Load();
    const engine::MeshRenderer& stageLamp =
        *scene.engine.Find("Stage/Spot A")->GetComponent<engine::MeshRenderer>();
    std::vector<double> firstLit(4, -1.0);
    double stageLit = -1.0;
    const double start = scene.Now();
    scene.bridge->GlowUnTemperedGlasses_();
    while (stageLit < 0.0 && scene.Now() - start < 10.0) {
        scene.engine.Step(kFrame);
        for (std::size_t r = 0; r < 4; ++r) {
            // The first lamp stands for its row here; the others are checked once the stage is
            // lit.
            if (firstLit[r] < 0.0 && Glows(*scene.RowAt(r).lights[0])) {
                firstLit[r] = scene.Now() - start;
            }
        }
        if (Glows(stageLamp)) {
            stageLit = scene.Now() - start;
        }
    }
    // With a wait of 1 s and then 0.4 s per row, the four rows light no earlier than 1.0, 1.4, 1.8
    // and 2.2 s, and the stage no earlier than 2.6 s.
    EXPECT_GE(firstLit[0], 1.0);
    for (std::size_t r = 1; r < 4; ++r) {
        EXPECT_GE(firstLit[r] - firstLit[r - 1], 0.4 - 1e-6) << "row " << r;
    }
    EXPECT_GE(stageLit - firstLit[3], 0.4 - 1e-6);
    for (std::size_t r = 0; r < 4; ++r) {
        const GlassRow& row = scene.RowAt(r);
        EXPECT_TRUE(Glows(*row.lights[1])) << "row " << r;
        // Slot 2 is empty, so the row's lighting ends there and the lamp in slot 3 stays dark.
        EXPECT_FALSE(Glows(*row.lights[3])) << "row " << r << ": the lamp after the empty slot";
    }
}

// Gives the latest of the times. The list must not be empty, because the result is dereferenced
// without a check.
double SecondsOf(const std::vector<double>& times) {
    return *std::max_element(times.begin(), times.end());
}

int PieceSets(const engine::Engine& engine) {
    const auto& roots = engine.RootTransforms();
    return static_cast<int>(std::count_if(roots.begin(), roots.end(), [](const auto* root) {
        return root->gameObject().name() == "BrokenPanel(Clone)";
    }));
}

TEST(BreakAllGlasses, ShattersEachStandingPanelOnceAndStillWaitsAtTheGoneOnes) {
    BridgeScene scene({.columnCount = 3});
    scene.Load();
    for (Break* early : {&scene.PanelAt(0, 0), &scene.PanelAt(1, 1)}) {
        // An unmarked panel ignores BreakGlass, and the seed may have marked the other one in its
        // row.
        early->istempered = true;
        early->BreakGlass();
    }
    // The broken panels leave at the end of the frame, so this makes sure they are gone before the
    // sequence starts.
    scene.engine.Step(kFrame);
    ASSERT_EQ(PieceSets(scene.engine), 2);

    std::vector<double> gone(6, -1.0);
    const double start = scene.Now();
    scene.bridge->BreakAllglassRows();
    while (std::count(gone.begin(), gone.end(), -1.0) > 0 && scene.Now() - start < 10.0) {
        scene.engine.Step(kFrame);
        for (std::size_t slot = 0; slot < 6; ++slot) {
            // Slots run through the bridge row by row with two panels each, so slot 3 is row 1,
            // panel 1. The two panels broken early read as gone in the first frame.
            if (gone[slot] < 0.0 && !scene.RowAt(slot / 2).glasses[slot % 2]) {
                gone[slot] = scene.Now() - start;
            }
        }
    }
    EXPECT_EQ(PieceSets(scene.engine), 6) << "two early sets and one per panel still standing";
    // Six slots, 0.1 s each, the two gone ones included; the last panel goes in the last slot.
    EXPECT_GE(SecondsOf(gone), 1.0 + 0.1 * 5);
    // The last of six slots comes at 1.5 s, and ten frames of slack allow up to about 1.67 s.
    // Skipping the two gone panels would finish near 1.3 s and miss the lower bound.
    EXPECT_LE(SecondsOf(gone), 1.0 + 0.1 * 5 + (6 + 3 + 1) * kFrame);
}

}  // namespace
