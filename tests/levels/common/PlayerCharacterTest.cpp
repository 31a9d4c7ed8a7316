/*
 * Drives the shared player character in a small physics scene, through a held joystick and through
 * direct calls, and checks its movement, its alert circle and its animation state. Race state
 * comes from the LevelManager_RedLight_Run instance, which just one test touches, to see how a
 * finished race changes the handling of input. The fixture writes its assets while its members are
 * being constructed, because the engine is a plain member and needs the folder filled by then.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/GameTypes.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/levels/common/PlayerController.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

// A yard: a floor, a camera behind, the player with its alert circle, and a joystick in the
// bottom left corner of a 720 x 1280 canvas.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -8], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
    {"name": "Player", "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2}},
        {"type": "Animator", "fields": {"controller": {"asset": "Player"}}},
        {"type": "PlayerCharacter", "fields": {"joystick": {"ref": 2}, "alertCircle": {"ref": 3}}}],
     "children": [{"name": "Alert Circle", "id": 3}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}},
        {"type": "RectTransform"}], "children": [
        {"name": "Joystick", "id": 2, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0, 0], "anchoredPosition": [0, 0], "sizeDelta": [300, 300]}},
            {"type": "Image"}, {"type": "Joystick"}]}]}
]})";

constexpr const char* kController = player_test::kPlayerController;

class Player : public ::testing::Test {
protected:
    // Returns a value just so that it can initialise the member `written`, which places the
    // writing between the creation of the folder and that of the engine.
    bool WriteAssets() const {
        RegisterGameTypes();
        assets.Write("build.json", R"({"scenes": ["Yard"]})");
        assets.Write("scenes/Yard.json", kScene);
        assets.Write("resources/Player.json", kController);
        return true;
    }

    void SetUp() override {
        testing_support::LoadScene(engine, 0, kFrame);
        player = engine.Find("Player")->GetComponent<PlayerCharacter>();
        if (player == nullptr) {
            throw std::runtime_error("no player");
        }
        // Half a second lets the body come to rest on the floor before a test measures anything.
        Seconds(0.5);
    }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    // Holds the stick pushed fully up, as a thumb would: down on its centre, then up.
    void PushStickUp() {
        auto& input = engine.System<engine::InputSystem>();
        // The stick is 300 units square in the bottom left corner, so (150, 150) is its centre.
        // The later move to y = 290 goes 140 up, just inside the edge.
        input.PressPointer({150, 150});
        // The press needs a frame of its own so that the stick has hold of the finger before it
        // moves. The finger stays down until a test releases it.
        engine.Step(kFrame);
        input.MovePointer({150, 290});
    }

    engine::GameObject& Circle() { return *player->alertCircle; }
    std::string State() { return player->animator->currentStateName(); }

    // These three lines depend on their order, since members are built from top to bottom: folder,
    // files, engine. Moving `engine` up would start it on an empty folder.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    PlayerCharacter* player = nullptr;
};

TEST_F(Player, TheJoystickWalksItAndTheAlertCircleGrowsWithTheInput) {
    EXPECT_FALSE(Circle().activeSelf()) << "hidden while still";
    PushStickUp();
    Seconds(1.0);
    EXPECT_GT(player->transform().position().z, 1.5F);
    EXPECT_GT(player->inputMagnitude, 0.9F);
    EXPECT_TRUE(Circle().activeSelf());
    // Above the minimum of 0.3, the circle's scale is the input magnitude itself.
    EXPECT_NEAR(Circle().transform().localScale().x, player->inputMagnitude, 1e-6F);
    // FindObjectOfType searches without creating, so the check itself cannot bring a race manager
    // into being.
    EXPECT_EQ(engine.FindObjectOfType<LevelManager_RedLight_Run>(), nullptr)
        << "a level without a race makes none for its player";

    engine.System<engine::InputSystem>().ReleasePointer();
    // The magnitude fades after the release instead of dropping to zero at once. At 0.3 seconds it
    // is already under the circle's minimum; two seconds later the circle is hidden.
    Seconds(0.3);
    EXPECT_LT(player->inputMagnitude, 0.3F);
    EXPECT_FLOAT_EQ(Circle().transform().localScale().x, 0.3F) << "never smaller than 0.3";
    Seconds(2.0);
    EXPECT_FALSE(Circle().activeSelf());
}

TEST_F(Player, CaughtAndDancingLockTheControls) {
    player->PlayerCought();
    Seconds(0.1);
    EXPECT_EQ(State(), "Sad");
    EXPECT_TRUE(player->lockMovement);
    EXPECT_TRUE(player->lockRotation);
    EXPECT_TRUE(player->body->isKinematic());
    // Taken after the catch, so the distance covers just the second of pushing. The same push
    // moves a free player more than 1.5 units.
    const Vector3 before = player->transform().position();
    PushStickUp();
    Seconds(1.0);
    EXPECT_LT(Vector3::Distance(player->transform().position(), before), 0.01F);

    player->SillyDancing();
    Seconds(0.1);
    EXPECT_EQ(State(), "Dance");
}

TEST_F(Player, ALostRaceTakesTheInputAndAWonOneHoldsTheAnimation) {
    // Set before the stick is pushed, so the magnitude has no earlier movement to fade from and
    // must stay at exactly zero.
    LevelManager_RedLight_Run::Instance()->gameState = GameState::Completed;
    PushStickUp();
    Seconds(1.0);
    EXPECT_NE(player->input.z, 0.0F) << "the stick still feeds the input";
    EXPECT_EQ(player->inputMagnitude, 0.0F);
    EXPECT_EQ(player->animator->GetFloat("InputMagnitude"), 0.0F);

    // The finger is still holding the stick up, so an input of zero here comes from the failed
    // state and not from a release.
    LevelManager_RedLight_Run::Instance()->gameState = GameState::Failed;
    Seconds(0.1);
    EXPECT_EQ(player->input.z, 0.0F);
}

TEST_F(Player, SneakingTogglesItsAnimation) {
    player->SneekIsActive();
    // Six frames for the new flag to reach the animator, which is read separately from the
    // player's own field.
    Seconds(0.1);
    EXPECT_TRUE(player->isSneaking);
    EXPECT_TRUE(player->animator->GetBool("IsSneakyWalk"));
    player->SneekIsActive();
    Seconds(0.1);
    EXPECT_FALSE(player->animator->GetBool("IsSneakyWalk"));
}

}  // namespace
