/*
 * Checks the stage lamps: lighting those listed in lightMesh, and filling that list from the
 * stage's children. Each test starts from a freshly loaded scene, so one test may empty an entry
 * or rebuild the list without upsetting another. Lamps are looked up by their path below Stage and
 * judged by the emission keyword.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/glassbridge/bridge/StageLights.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/levels/glassbridge/bridge/BridgeScene.h"

namespace {

using bridge_scene::BridgeScene;

class StageLamps : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load();
        stage = scene.engine.Find("Stage")->GetComponent<StageLights>();
    }
    bool Glows(const std::string& path) const {
        const auto* lamp = scene.engine.Find("Stage/" + path)->GetComponent<engine::MeshRenderer>();
        return lamp->sharedMaterial()->IsKeywordEnabled("_EMISSION");
    }

    BridgeScene scene{{.columnCount = 2}};
    StageLights* stage = nullptr;
};

TEST_F(StageLamps, GlowAtOnceLightsEveryListedLampAndNoOther) {
    stage->GlowAtOnce();
    EXPECT_TRUE(Glows("Spot A"));
    EXPECT_TRUE(Glows("Spot B"));
    EXPECT_FALSE(Glows("Tower/Tower Lamp"));
}

TEST_F(StageLamps, GlowAtOnceSkipsAnEmptyEntryWithALogLine) {
    // The first entry is emptied, not the last, so that Spot B glowing shows the loop went on past
    // the gap.
    stage->lightMesh[0].Reset();
    const engine::LogCapture log;
    stage->GlowAtOnce();
    EXPECT_TRUE(Glows("Spot B"));
    EXPECT_TRUE(log.ContainsPart("lightMesh[0] is empty"));
}

TEST_F(StageLamps, GetAllMeshCollectsTheLampsUnderEachStageLightInOrder) {
    stage->GetAllMesh();
    std::vector<std::string> names;
    for (const auto& lamp : stage->lightMesh) {
        names.push_back(lamp->transform().HierarchyPath());
    }
    // The vectors must match in order and length, so the path that stands twice has to be
    // collected twice, ahead of the Tower lamp.
    EXPECT_EQ(names, (std::vector<std::string>{"Stage/Truss/Truss Lamp", "Stage/Truss/Truss Lamp",
                                               "Stage/Tower/Tower Lamp"}))
        << "switched-off lamps count too";
}

}  // namespace
