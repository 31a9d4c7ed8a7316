/*
 * Checks how Ragdoll moves a character between animated and limp, in a real engine stepped at a
 * fixed rate over a scene written to a temporary folder. The fixture loads that scene and keeps
 * pointers into it; a test then calls RagdollState or GetBorns, lets simulated time pass with
 * Seconds, and reads back the colliders, bodies and animator. Switches are read straight after the
 * call, while falling and hiding need frames to pass first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameTypes.h"
#include "levels/common/Ragdoll.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A character facing +Z over a floor: its own capsule and kinematic body, one bone below it
// with a body of its own, and an animator.
constexpr const char* kScene = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
    {"name": "Character", "position": [0, 0, 0], "components": [
        {"type": "CapsuleCollider", "id": 2, "fields": {"center": [0, 1, 0], "height": 2}},
        {"type": "Rigidbody", "id": 3, "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "Animator", "id": 6},
        {"type": "Ragdoll", "fields": {"regdollBones": [{"ref": 2}, {"ref": 4}],
            "rbOnBones": [{"ref": 3}, {"ref": 5}], "animator": {"ref": 6},
            "forceOnRagdoll": true, "force": 400, "disableRagdoll": true, "disableTime": 2}}],
     "children": [
        {"name": "Torso", "position": [0, 1.5, 0], "components": [
            {"type": "SphereCollider", "id": 4, "fields": {"radius": 0.3}},
            {"type": "Rigidbody", "id": 5, "fields": {"mass": 10}}]}]}]})";

class RagdollTest : public ::testing::Test {
protected:
    // The files must be on disk before the engine is made, because it is handed their folder. A
    // failed ASSERT here keeps the test body from running, so character_ is not null in a test.
    void SetUp() override {
        RegisterGameTypes();
        assets_.Write("build.json", R"({"scenes": ["Character"]})");
        assets_.Write("scenes/Character.json", kScene);
        engine_.emplace(engine::EngineOptions{.assetsFolder = assets_.path()});
        ASSERT_TRUE(testing_support::LoadScene(*engine_, 0, kFrame));
        character_ = engine_->Find("Character");
        ASSERT_NE(character_, nullptr);
        ragdoll = character_->GetComponent<Ragdoll>();
        torso = engine_->Find("Character/Torso");
    }

    // Adding 0.5 rounds to the nearest frame count: 0.3 s gives 18 frames even if the division
    // comes out just under 18, where plain truncation would give 17.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine_->Step(kFrame);
        }
    }
    // Index 0 holds the character's own parts (ids 2 and 3) and index 1 the torso's (ids 4 and 5).
    // The scene lists colliders and bodies in the same order, so one index fits both lists.
    engine::Collider& Main() const { return *ragdoll->regdollBones[0]; }
    engine::Collider& Bone() const { return *ragdoll->regdollBones[1]; }
    engine::Rigidbody& BoneBody() const { return *ragdoll->rbOnBones[1]; }
    bool CharacterShown() const { return character_->activeSelf(); }

    testing_support::TempFolder assets_;
    // Optional so that SetUp can create it after writing the files. Being declared after assets_,
    // it is destroyed first, while the folder still exists.
    std::optional<engine::Engine> engine_;
    engine::GameObject* character_ = nullptr;
    Ragdoll* ragdoll = nullptr;
    engine::GameObject* torso = nullptr;
};

TEST_F(RagdollTest, StartsAnimatedWithInertBones) {
    Seconds(1.0);
    EXPECT_TRUE(Main().enabled());
    EXPECT_TRUE(ragdoll->animator->enabled());
    EXPECT_TRUE(Bone().isTrigger());
    EXPECT_TRUE(BoneBody().isKinematic());
    EXPECT_FLOAT_EQ(torso->transform().position().y, 1.5F) << "the bone hangs where it is";
}

TEST_F(RagdollTest, GoingLimpDropsTheBonesBackwardsAndLaterHidesTheCharacter) {
    ragdoll->RagdollState(true);
    EXPECT_FALSE(Main().enabled());
    EXPECT_FALSE(ragdoll->animator->enabled());
    EXPECT_FALSE(Bone().isTrigger());
    EXPECT_FALSE(BoneBody().isKinematic());
    Seconds(0.5);
    EXPECT_LT(torso->transform().position().z, -0.1F) << "thrown away from where it faces";
    EXPECT_LT(torso->transform().position().y, 1.4F) << "falling";
    EXPECT_TRUE(CharacterShown());
    // 30 frames have passed already and these 96 make 2.1 s, just beyond the disableTime of 2.
    Seconds(1.6);
    EXPECT_FALSE(CharacterShown()) << "hidden disableTime after the fall";
}

TEST_F(RagdollTest, ComingBackRestoresTheAnimation) {
    ragdoll->disableRagdoll = false;
    ragdoll->RagdollState(true);
    Seconds(0.3);
    ragdoll->RagdollState(false);
    EXPECT_TRUE(Main().enabled());
    EXPECT_TRUE(ragdoll->animator->enabled());
    EXPECT_TRUE(Bone().isTrigger());
    EXPECT_TRUE(BoneBody().isKinematic());
    // With the 0.3 s spent limp this makes 3.3 s, well past disableTime, so a hide still pending
    // from the fall would have happened by now.
    Seconds(3.0);
    EXPECT_TRUE(CharacterShown());
}

TEST_F(RagdollTest, GetBornsCollectsTheCharacterFirstThenItsBones) {
    // Both lists and the animator are emptied first, so what is found below can only come from
    // GetBorns.
    ragdoll->regdollBones.clear();
    ragdoll->rbOnBones.clear();
    ragdoll->animator.Reset();
    ragdoll->GetBorns();
    ASSERT_EQ(ragdoll->regdollBones.size(), 2U);
    EXPECT_EQ(&ragdoll->regdollBones[0]->gameObject(), character_);
    EXPECT_EQ(&ragdoll->regdollBones[1]->gameObject(), torso);
    ASSERT_EQ(ragdoll->rbOnBones.size(), 2U);
    EXPECT_EQ(&ragdoll->rbOnBones[1]->gameObject(), torso);
    EXPECT_NE(ragdoll->animator, nullptr);
}

}  // namespace
