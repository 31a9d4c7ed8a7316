/*
 * Checks what one panel does when it is told to break: it disappears, leaves a set of pieces and a
 * sound in its place, and pushes nearby bodies away. The fixture loads a two-row bridge and marks
 * one panel by hand, and the tests call BreakGlass on it directly, without a player. The sound can
 * be found at once, but the panel itself goes only at the end of the frame, so a Step must come
 * before its absence is checked. The parameterised cases at the end cover panels that must ignore
 * the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "tests/levels/glassbridge/bridge/BridgeScene.h"

namespace {

using bridge_scene::BridgeScene;
using bridge_scene::kFrame;
using engine::Vector3;

constexpr float kNear = 1e-4F;

class PanelShatter : public ::testing::Test {
protected:
    // The mark is set by hand because the bridge picks its panels at random from the seed. The
    // centre is stored now, since the panel is gone by the time most checks need its position.
    void SetUp() override {
        scene.Load();
        panel = &scene.PanelAt(0, 0);
        panel->istempered = true;
        centre = panel->transform().position();
    }

    // One shatter adds one root object with the shards beneath it, so this counts shatters and not
    // shards.
    int PieceSets() const {
        const auto& roots = scene.engine.RootTransforms();
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [](const auto* root) {
            return root->gameObject().name() == "BrokenPanel(Clone)";
        }));
    }

    // A loose box that gravity leaves alone, away from the panels' own boxes.
    engine::Rigidbody& LooseBody(Vector3 offset) {
        engine::GameObject& body = scene.engine.CreateGameObject("Loose");
        // Placed relative to centre, so a test that moves on to another panel must update centre
        // before it calls this.
        body.transform().SetPosition(centre + offset);
        body.AddComponent<engine::BoxCollider>();
        auto& rigidbody = body.AddComponent<engine::Rigidbody>();
        // With gravity off, a velocity seen later comes from the blast and not from falling.
        rigidbody.SetUseGravity(false);
        return rigidbody;
    }

    BridgeScene scene{{.columnCount = 2}};
    Break* panel = nullptr;
    Vector3 centre;
};

TEST_F(PanelShatter, TheMarkedPanelGoesAtFrameEndAndItsPiecesTakeItsPose) {
    const engine::Ref<Break> handle = panel;
    const engine::Quaternion rotation = panel->transform().rotation();
    panel->BreakGlass();
    // The panel still exists here, so the second call reaches a live object and must be ignored by
    // the panel itself.
    panel->BreakGlass();
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    scene.engine.Step(kFrame);
    EXPECT_FALSE(handle);

    ASSERT_EQ(PieceSets(), 1) << "a second call in the same frame makes no second set";
    const engine::Transform& pieces = scene.engine.Find("BrokenPanel(Clone)")->transform();
    EXPECT_NEAR(Vector3::Distance(pieces.position(), centre), 0.0F, kNear);
    EXPECT_NEAR(engine::Quaternion::Angle(pieces.rotation(), rotation), 0.0F, 0.01F);
    EXPECT_NEAR(Vector3::Distance(pieces.localScale(), bridge_scene::kPanelScale), 0.0F, kNear);
}

TEST_F(PanelShatter, TheSoundPlaysWhereThePanelWas) {
    panel->BreakGlass();
    // Searched for without a Step in between, so the sound object has to be made within the
    // BreakGlass call.
    const engine::GameObject* sound = scene.engine.Find("One shot audio");
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(Vector3::Distance(sound->transform().position(), centre), 0.0F, kNear);
    EXPECT_EQ(sound->GetComponent<engine::AudioSource>()->clip, scene.bookkeeping->glassBreak);
}

TEST_F(PanelShatter, TheBlastPushesNearbyBodiesAwayAndUpAndLeavesFarOnesAlone) {
    // Bodies 1.5 away lie inside the blast radius of 3, and the one 5 away lies outside it. They
    // stand level with the panel, so their upward speed must come from the lift that the blast
    // adds.
    engine::Rigidbody& ahead = LooseBody({0.0F, 0.0F, 1.5F});
    engine::Rigidbody& behind = LooseBody({0.0F, 0.0F, -1.5F});
    engine::Rigidbody& far = LooseBody({0.0F, 0.0F, -5.0F});
    panel->BreakGlass();
    scene.Seconds(0.1);

    EXPECT_GT(ahead.velocity().z, 0.0F);
    EXPECT_GT(ahead.velocity().y, 0.0F);
    EXPECT_LT(behind.velocity().z, 0.0F);
    EXPECT_GT(behind.velocity().y, 0.0F);
    EXPECT_EQ(far.velocity(), Vector3::zero()) << "beyond the blast's radius";
}

TEST_F(PanelShatter, ForceGlassBreakScalesEveryBlast) {
    engine::Rigidbody& weak = LooseBody({0.0F, 0.0F, 1.5F});
    scene.bookkeeping->forceGlassBreak = 1.0F;
    panel->BreakGlass();
    scene.Seconds(0.1);
    // Read before the second blast, which goes off close enough to push this body again.
    const float weakSpeed = weak.velocity().magnitude();

    Break& other = scene.PanelAt(1, 0);
    other.istempered = true;
    centre = other.transform().position();
    // The same offset as for the weak body, so distance weakens both blasts alike and only
    // forceGlassBreak differs. If the first speed is 2, this one must come within 0.1 of 6.
    engine::Rigidbody& strong = LooseBody({0.0F, 0.0F, 1.5F});
    scene.bookkeeping->forceGlassBreak = 3.0F;
    other.BreakGlass();
    scene.Seconds(0.1);
    EXPECT_NEAR(strong.velocity().magnitude(), 3.0F * weakSpeed, 0.05F * weakSpeed);
}

TEST_F(PanelShatter, WithoutTheLevelsHandlerThePanelStillBreaksSilently) {
    // The handler supplies the sound clip and the force, so without it the panel can still leave
    // its pieces but has nothing to play.
    TG::GameManager::Instance()->temperedGlassHandler.Reset();
    const engine::LogCapture log;
    panel->BreakGlass();
    scene.engine.Step(kFrame);
    EXPECT_EQ(PieceSets(), 1);
    EXPECT_EQ(scene.engine.Find("One shot audio"), nullptr);
    EXPECT_TRUE(log.ContainsPart("no temperedGlassHandler"));
}

// BreakGlass needs both flags. Each case clears one and keeps the other set, so either check going
// missing would make a case fail.
struct IgnoredCase {
    const char* name;
    bool isGlass;
    bool istempered;
};

class IgnoredPanel : public PanelShatter, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredPanel, StaysWholeAndSilent) {
    panel->isGlass = GetParam().isGlass;
    panel->istempered = GetParam().istempered;
    const engine::Ref<Break> handle = panel;
    panel->BreakGlass();
    // Destruction waits for the end of the frame, so without this step the panel would look whole
    // even if it had broken.
    scene.engine.Step(kFrame);
    EXPECT_TRUE(handle);
    EXPECT_EQ(PieceSets(), 0);
    EXPECT_EQ(scene.engine.Find("One shot audio"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredPanel,
                         ::testing::Values(IgnoredCase{"NotGlass", false, true},
                                           IgnoredCase{"Unmarked", true, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
