/*
 * Checks how a row switches its lamps and gathers its panels, on a loaded bridge scene two columns
 * wide. The fixture loads the scene before taking row 0, and a lamp counts as lit when its shared
 * material has the emission keyword on, which is how lighting one row can be checked for leaking
 * into the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/glassbridge/bridge/GlassRow.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/levels/glassbridge/bridge/BridgeScene.h"

namespace {

using bridge_scene::BridgeScene;

bool Glows(const engine::MeshRenderer& lamp) {
    const engine::Material* material = lamp.sharedMaterial();
    return material != nullptr && material->IsKeywordEnabled("_EMISSION");
}

class BridgeRow : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load();
        row = &scene.RowAt(0);
    }
    engine::MeshRenderer& Lamp(std::size_t slot) const { return *row->lights.at(slot); }

    BridgeScene scene{{.columnCount = 2}};
    GlassRow* row = nullptr;
};

TEST_F(BridgeRow, LightStateStopsAtTheFirstEmptySlot) {
    row->GlassLightState(true);
    EXPECT_TRUE(Glows(Lamp(0)));
    EXPECT_TRUE(Glows(Lamp(1)));
    EXPECT_FALSE(Glows(Lamp(3)));

    // Lit by hand because slot 3 is still dark here: a dark lamp after the switch-off would prove
    // nothing, a glowing one shows that the loop stopped before it.
    Lamp(3).material().EnableKeyword("_EMISSION");
    row->GlassLightState(false);
    EXPECT_FALSE(Glows(Lamp(0)));
    EXPECT_FALSE(Glows(Lamp(1)));
    EXPECT_TRUE(Glows(Lamp(3))) << "the lamp after the empty slot is never touched";
}

TEST_F(BridgeRow, LampsOfOneRowLightWithoutLightingTheirNeighbours) {
    row->GlassLightState(true);
    EXPECT_FALSE(Glows(*scene.RowAt(1).lights[0])) << "rows share the lamp material asset";
}

TEST_F(BridgeRow, GetRowsListsThePanelChildrenInOrderAndSkipsTheLamps) {
    // A copy, since the list is emptied next; comparing whole vectors checks order and count too.
    const std::vector<engine::Ref<Break>> authored = row->glasses;
    row->glasses.clear();
    row->GetRows();
    EXPECT_EQ(row->glasses, authored);
}

}  // namespace
