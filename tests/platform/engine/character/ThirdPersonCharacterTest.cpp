/*
 * Drives a ThirdPersonCharacter through real physics in a small yard and checks where it stands,
 * how it faces and what it reports. Walker replaces the joystick: a test sets its stick, steps the
 * engine for some seconds and reads the character's state. Scene, animator controller and type
 * registrations are prepared before the engine is built. Distances are checked with loose bounds,
 * because acceleration and contacts decide the exact values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/character/CharacterTypes.h"
#include "platform/engine/character/ThirdPersonCharacter.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/view/ViewTypes.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace kit_test {

// Plays as a steady thumb on the joystick would.
class Walker : public engine::ThirdPersonCharacter {
public:
    // Stays in force until a test changes it. x is sideways and z is ahead, both as seen from the
    // camera.
    engine::Vector3 stick = engine::Vector3::zero();

protected:
    void ReadInput() override { input = stick; }
};

}  // namespace kit_test

namespace {

using engine::Vector3;
using kit_test::Walker;

constexpr double kFrame = 1.0 / 60.0;

// A floor, a wall across the way ahead, a camera behind the character, and the character.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -8], "rotation": [30, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
    {"name": "Wall", "position": [0, 1, 6], "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 2, 1]}}]},
    {"name": "Hero", "position": [0, 0.5, 0], "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.5, "height": 2}},
        {"type": "Animator", "fields": {"controller": {"asset": "Hero"}}},
        {"type": "kit_test.Walker"}]}
]})";

// The order of the members matters: assets, then written, then engine, so that the files and types
// exist when the engine is built.
class Character : public ::testing::Test {
protected:
    bool WriteAssets() const {
        engine::RegisterViewTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterCharacterTypes();
        // The scene file asks for kit_test.Walker, and registration is given nothing but the type.
        // Renaming the class or its namespace therefore means changing the scene text too.
        engine::RegisterType<Walker>();
        assets.Write("build.json", R"({"scenes": ["Yard"]})");
        assets.Write("scenes/Yard.json", kScene);
        assets.Write("resources/Hero.json", R"({"asset": "AnimatorController", "fields": {
            "parameters": [{"name": "InputMagnitude", "type": "Float"}],
            "states": [{"name": "Move"}]}})");
        return true;
    }

    void SetUp() override {
        testing_support::LoadScene(engine, 0, kFrame);
        hero = engine.Find("Hero")->GetComponent<Walker>();
        // Stops here with a message if the component is missing, because the tests use hero
        // without a check.
        if (hero == nullptr) {
            throw std::runtime_error("no walker");
        }
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. Without it, a quotient such as 29.999
        // would be cut to 29 and a frame would be lost.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    Vector3 Position() const { return hero->transform().position(); }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    Walker* hero = nullptr;
};

// The capsule's centre is 1 m up and its height is 2 m, so the object's position is at its feet.
// The floor's top is at -0.5 + 0.5 = 0, half a metre below the start.
TEST_F(Character, FallsToTheGroundAndStandsOnIt) {
    Seconds(1.0);
    EXPECT_TRUE(hero->isGrounded);
    EXPECT_NEAR(Position().y, 0.0F, 0.05F);
}

// The first half second lets the character land. The camera is pitched by 30 degrees but faces
// along z, so pushing the stick ahead must give pure z movement: the pitch may not leak into the
// direction.
TEST_F(Character, RunsWhereTheStickPointsSeenFromTheCamera) {
    Seconds(0.5);
    hero->stick = {0, 0, 1};
    Seconds(1.5);
    EXPECT_GT(Position().z, 3.0F);
    EXPECT_NEAR(Position().x, 0.0F, 0.01F);
    EXPECT_NEAR(hero->transform().forward().z, 1.0F, 0.01F) << "turned to face the way it goes";
    EXPECT_NEAR(hero->inputMagnitude, 1.0F, 0.01F);
    EXPECT_NEAR(hero->animator->GetFloat("InputMagnitude"), hero->inputMagnitude, 1e-6F);

    // The camera turned a quarter right: the stick's forward is now the world's right.
    engine.Find("Main Camera")->transform().SetEulerAngles({30, 90, 0});
    // Taken after the camera has turned, so the distance covers just the second run. The wall
    // spans x from -10 to 10 but lies ahead in z, so it doesn't block this way.
    const Vector3 before = Position();
    Seconds(1.0);
    EXPECT_GT(Position().x - before.x, 2.0F);
}

TEST_F(Character, WallsStopIt) {
    hero->stick = {0, 0, 1};
    Seconds(5.0);
    // The wall is centred at z = 6 and 1 m thick, so its near face is at 5.5. A capsule of radius
    // 0.5 stops with its centre at 5, and 0.05 is left for contact tolerance.
    EXPECT_LT(Position().z, 6.0F - 0.5F - 0.5F + 0.05F) << "the wall's face minus the radius";
    // Shows that the character did reach the wall and didn't merely stop early.
    EXPECT_GT(Position().z, 4.5F);
}

TEST_F(Character, LocksHoldItInPlaceAndFacing) {
    Seconds(0.5);
    hero->lockMovement = true;
    hero->lockRotation = true;
    hero->stick = {1, 0, 0};
    Seconds(1.0);
    EXPECT_NEAR(Position().x, 0.0F, 0.01F);
    EXPECT_NEAR(hero->transform().forward().z, 1.0F, 0.01F);
    EXPECT_GT(hero->inputMagnitude, 0.9F) << "the input still shows";
    // The stick is still pushed, so the magnitude must fall because of stopMove and not for lack
    // of input.
    hero->stopMove = true;
    Seconds(1.0);
    EXPECT_LT(hero->inputMagnitude, 0.01F);
}

TEST_F(Character, SneakingUsesItsOwnSlowerProfile) {
    Seconds(0.5);
    hero->stick = {0, 0, 1};
    Seconds(1.0);
    const float running = Position().z;
    hero->stick = {0, 0, 0};
    Seconds(1.0);
    // Measured after a second without input, so that whatever is left of the run isn't counted as
    // sneaking.
    const float rested = Position().z;
    hero->isSneaking = true;
    hero->stick = {0, 0, 1};
    Seconds(1.0);
    const float sneaking = Position().z - rested;
    // 1.5 m/s against 4 m/s at full input.
    EXPECT_GT(sneaking, 0.2F * running);
    // The expected ratio is 1.5 / 4 = 0.375, and the bounds leave room for speeding up. Longer
    // times would need care, because the wall stops the character near z = 5.
    EXPECT_LT(sneaking, 0.6F * running);
}

}  // namespace
