/*
 * Runs a small street scene in the real engine, one fixed frame at a time, and checks how walkers,
 * a patrol car and the player affect each other. The fixture writes the scene and animator files
 * to a temporary folder, then builds the engine on that folder, and SetUp loads the scene and
 * takes the player from the game manager. Tests switch on the object they need, let time pass with
 * Seconds or SecondsUntilFailed, and read the outcome from the shared GameManager::GM, the
 * walkers' animation states and object positions. Expected times come from distance over speed, so
 * a change to a position or speed in the scene text also changes the waits in the tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/GameTypes.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/ai/Vehicle.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/levels/common/PlayerController.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;

// Loading and stepping use the same frame length, so 60 steps make one simulated second however
// long the test itself takes to run.
constexpr double kFrame = 1.0 / 60.0;

// A street with its hubs and the player at the origin. The neighbour walks far off to the side:
// 10 units at 2 per second to a point where it idles for 0.5 s, then on to a radar point at the
// chain's end. The runner, when switched on, walks straight through the player. The police group
// is off: its car drives from z -10 to a stop at z 0, 20 units to the side of the player.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -8], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [80, 1, 80]}}]},
    {"name": "Player", "id": 1, "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2}},
        {"type": "Animator", "fields": {"controller": {"asset": "Player"}}},
        {"type": "PlayerCharacter", "fields": {"joystick": {"ref": 2}}}]},
    {"name": "Exit", "id": 10, "position": [0, 0, 30], "active": false},
    {"name": "Street", "id": 11, "components": [
        {"type": "GameManager", "fields": {"LM": {"ref": 11}, "playerAnimator": {"ref": 1},
            "policeManager": {"ref": 40}}},
        {"type": "LevelManager", "fields": {"targets": [{"ref": 10}]}},
        {"type": "CanvasManager", "fields": {"massageBox": {"ref": 3}, "levelFailed": {"ref": 5},
            "HUD": {"ref": 6}}}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}},
        {"type": "RectTransform"}], "children": [
        {"name": "HUD", "id": 6, "components": [{"type": "RectTransform"}], "children": [
            {"name": "Joystick", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "Joystick"}]}]},
        {"name": "Message", "id": 3, "components": [{"type": "RectTransform"},
            {"type": "MassageBox", "fields": {"massageText": {"ref": 4}}}], "children": [
            {"name": "Line", "id": 4, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Level Failed", "id": 5, "active": false, "components": [{"type": "RectTransform"},
            {"type": "LevelFailed"}]}]},

    {"name": "Neighbour", "position": [0, 0, 20], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 0.5}},
        {"type": "Animator", "fields": {"controller": {"asset": "Walker"}}},
        {"type": "FollowAI", "fields": {"animator": {"ref": 20}, "fieldOfView": {"ref": 21},
            "movementSpeed": 2, "rotationSpeed": 5, "target": {"ref": 22}}}],
     "id": 20, "children": [{"name": "View Cone", "id": 21, "active": false}]},
    {"name": "Porch", "id": 22, "position": [10, 0, 20], "components": [
        {"type": "VehicleWaypoint", "id": 23, "fields": {"radius": 0.1, "speed": 2, "animType": 2,
            "waitTime": 0.5, "afterWaitAnimType": 1, "nextPoint": {"ref": 25}}}]},
    {"name": "Corner", "position": [10, 0, 30], "components": [
        {"type": "VehicleWaypoint", "id": 25, "fields": {"radius": 0.1, "animType": 3,
            "radarState": true}}]},

    {"name": "Runner", "id": 30, "active": false, "position": [0, 0, 3], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 0.5}},
        {"type": "Animator", "fields": {"controller": {"asset": "Walker"}}},
        {"type": "FollowAI", "fields": {"animator": {"ref": 30}, "fieldOfView": {"ref": 31},
            "movementSpeed": 2, "rotationSpeed": 5, "target": {"ref": 32}}}],
     "children": [{"name": "View Cone", "id": 31}]},
    {"name": "Behind Player", "id": 32, "position": [0, 0, -5], "components": [
        {"type": "VehicleWaypoint", "fields": {"radius": 0.1}}]},

    {"name": "Police", "id": 40, "active": false, "components": [
        {"type": "PoliceManager", "fields": {"vehicle": {"ref": 41}, "policeAi": {"ref": 43},
            "targetWaypoint": {"ref": 45}}}], "children": [
        {"name": "Car", "id": 41, "position": [20, 0, -10], "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 4]}},
            {"type": "Vehicle", "fields": {"policeManager": {"ref": 40}, "target": {"ref": 42},
                "movementSpeed": 10}}]},
        {"name": "Car Stop", "id": 42, "position": [20, 0, 0]},
        {"name": "Officer", "id": 43, "active": false, "components": [
            {"type": "Animator", "fields": {"controller": {"asset": "Walker"}}},
            {"type": "FollowAI", "fields": {"animator": {"ref": 43}, "fieldOfView": {"ref": 44},
                "movementSpeed": 3, "rotationSpeed": 5}}],
         "children": [{"name": "View Cone", "id": 44}]},
        {"name": "Get Out", "id": 45, "position": [22, 0, 0], "components": [
            {"type": "VehicleWaypoint", "fields": {"radius": 0.5, "animType": 1, "speed": 1,
                "nextPoint": {"ref": 46}}}]},
        {"name": "Patrol", "position": [22, 0, 10], "components": [
            {"type": "VehicleWaypoint", "id": 46, "fields": {"radius": 0.1, "animType": 2}}]}]}
]})";

using player_test::kPlayerController;

// No transition leads to Start, so a walker still in that state has had no trigger fired on it.
// Since the other three states are entered from AnyState, the order in which a chain asks for
// animations does not matter.
constexpr const char* kWalkerController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"},
        {"name": "AngryIdle", "type": "Trigger"}],
    "states": [{"name": "Start"}, {"name": "Walking"}, {"name": "Idle"}, {"name": "Angry"}],
    "transitions": [
        {"from": "AnyState", "to": "Walking", "conditions": [{"parameter": "Walk"}]},
        {"from": "AnyState", "to": "Idle", "conditions": [{"parameter": "Idle"}]},
        {"from": "AnyState", "to": "Angry", "conditions": [{"parameter": "AngryIdle"}]}]}})";

// A fresh folder, engine and scene are made for each test, because gtest builds a new fixture
// object per test. Tests can therefore move objects and change the game state without restoring
// them.
class StreetAi : public ::testing::Test {
protected:
    // Returns a value just so that it can initialise the member written, which makes it run after
    // the folder exists and before the engine is constructed. The game's component types are
    // registered here too, ahead of the scene load that has to create them by name.
    bool WriteAssets() const {
        RegisterGameTypes();
        assets.Write("build.json", R"({"scenes": ["Street"]})");
        assets.Write("scenes/Street.json", kScene);
        assets.Write("resources/Player.json", kPlayerController);
        assets.Write("resources/Walker.json", kWalkerController);
        return true;
    }

    // The extra step after loading gives the components a frame to run before the state is
    // checked. An exception here is reported by gtest as a failure and the test body is skipped,
    // so the tests can rely on a running street.
    void SetUp() override {
        testing_support::LoadScene(engine, 0, kFrame);
        engine.Step(kFrame);
        // The null check has to come first, because gm() dereferences the pointer without looking.
        if (GameManager::GM == nullptr || gm().gameState != GameManager::GameState::Start) {
            throw std::runtime_error("the street did not start");
        }
        player = gm().playerAnimator.get();
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. Without it a quotient a hair below 42, as
        // 0.7 s could give, would be cut to 41 steps, and such losses would add up over a test
        // with several waits.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    // Steps until the level fails, for at most the given time; false if it never did.
    bool SecondsUntilFailed(double limit) {
        // Here the count is cut off rather than rounded, so the wait does not exceed the limit:
        // 3.0 s gives at most 180 steps.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            engine.Step(kFrame);
            // Looking after every step stops the clock in the very frame of the failure, so
            // callers can read where everyone stood when the player was caught.
            if (gm().gameState == GameManager::GameState::LevelFailed) {
                return true;
            }
        }
        return false;
    }

    // Valid once SetUp has passed, since that is where a missing manager is ruled out.
    GameManager& gm() { return *GameManager::GM; }
    // Inactive objects too: a root's name, then a path below it.
    engine::GameObject& Object(std::string_view path) {
        // Without a slash, find gives npos and substr returns the whole path. For "Runner/View
        // Cone" the root is "Runner", and the part from index 7, "View Cone", is looked up below
        // it.
        const std::string_view root = path.substr(0, path.find('/'));
        for (engine::Transform* top : engine.RootTransforms()) {
            if (top->gameObject().name() != root) {
                continue;
            }
            engine::Transform* found =
                root.size() == path.size() ? top : top->Find(path.substr(root.size() + 1));
            // A root of the right name that lacks the child does not end the search, so a later
            // root with the same name still gets its turn.
            if (found != nullptr) {
                return found->gameObject();
            }
        }
        throw std::runtime_error("no " + std::string(path));
    }
    // Throws instead of returning null, so a misspelt path or a component missing from the scene
    // fails the test with a message naming the path, and callers can use the reference at once.
    template <class T>
    T& Get(std::string_view path) {
        T* found = Object(path).GetComponent<T>();
        if (found == nullptr) {
            throw std::runtime_error("nothing of that kind on " + std::string(path));
        }
        return *found;
    }
    FollowAI& Walker(std::string_view path) { return Get<FollowAI>(path); }
    Vehicle& Car() { return Get<Vehicle>("Police/Car"); }
    // Gives the state the animator is really in, not the trigger last requested, so a trigger
    // without effect would show up in the tests.
    std::string Animation(const FollowAI& walker) { return walker.animator->currentStateName(); }
    bool FailedScreenShown() { return Object("Canvas/Level Failed").activeSelf(); }

    // The player faces the one who caught it and was pulled most of the way towards it.
    void ExpectConfronted(const FollowAI& catcher, Vector3 playerBefore) {
        // This is the catcher's position now, not at the moment of the catch, so the check
        // presumes that it has stood still since. The caller must record playerBefore before
        // anyone touches the player.
        const Vector3 at = catcher.transform().position();
        // With the player at z 0 and the catcher at z 0.9, the player should end at z 0.63,
        // leaving 0.27 between them.
        const Vector3 pulled = playerBefore + 0.7F * (at - playerBefore);
        EXPECT_LT(Vector3::Distance(player->transform().position(), pulled), 0.01F);
        // Both vectors have length 1, so a dot product above 0.99 allows the player to look at
        // most about 8 degrees past the catcher.
        EXPECT_GT(Vector3::Dot(player->transform().forward(), (at - pulled).normalized()), 0.99F);
        EXPECT_EQ(Animation(catcher), "Angry");
        EXPECT_TRUE(player->lockMovement) << "caught";
    }

    // The order of these members matters, as C++ initialises them from top to bottom: the folder,
    // then the files in it, then the engine that is given its path. Destruction runs the other
    // way, so the engine is gone before its folder.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    // Points into the loaded scene and is not owned here. It is null until SetUp fills it.
    PlayerCharacter* player = nullptr;
};

// The waits add up along one timeline: 5 s for the first leg of 10 units at 2 a second, 0.5 s of
// idling, 5 s for the second leg, and one more second until the cone appears. Each check sits a
// little before or after one of those moments.
TEST_F(StreetAi, TheNeighbourWalksItsChainWaitingAndAnimatingAtEachPoint) {
    FollowAI& neighbour = Walker("Neighbour");
    engine::GameObject& cone = Object("Neighbour/View Cone");
    // 4.8 s at 2 units a second is 9.6 units, just short of the porch at x 10.
    Seconds(4.8);
    EXPECT_EQ(Animation(neighbour), "Start") << "the first leg asks for no animation";
    EXPECT_NEAR(neighbour.transform().position().x, 9.6F, 0.1F) << "2 units a second";
    EXPECT_GT(neighbour.transform().forward().x, 0.99F) << "turned towards the point";

    // At 5.2 s in total the first leg is over and the half second of waiting has begun.
    Seconds(0.4);
    EXPECT_EQ(Animation(neighbour), "Idle");
    const Vector3 porch = neighbour.transform().position();
    EXPECT_NEAR(porch.x, 10.0F, 0.1F);
    // The total is 5.4 s, still inside a wait that began at about 5 s. The position is compared
    // exactly, so even a slow creep during the wait would fail.
    Seconds(0.2);
    EXPECT_EQ(Animation(neighbour), "Idle") << "still waiting";
    EXPECT_EQ(neighbour.transform().position(), porch);

    // At 5.7 s the wait has run out and the walk towards the corner, along +z, is under way.
    Seconds(0.3);
    EXPECT_EQ(Animation(neighbour), "Walking") << "the wait is over";
    EXPECT_GT(neighbour.transform().position().z, porch.z);
    EXPECT_FALSE(cone.activeSelf());

    // This brings the total to 10.5 s, which is two legs of 5 s and the wait of 0.5 s.
    Seconds(4.8);
    EXPECT_EQ(Animation(neighbour), "Angry") << "the last point's animation";
    EXPECT_FALSE(neighbour.canInit);
    EXPECT_FALSE(cone.activeSelf()) << "the view cone waits a second";
    Seconds(1.0);
    EXPECT_TRUE(cone.activeSelf());
    const Vector3 end = neighbour.transform().position();
    // Two more seconds would carry a walker that kept its speed 4 units further, so an unchanged
    // position shows that the chain has really ended.
    Seconds(2.0);
    EXPECT_EQ(neighbour.transform().position(), end) << "stays at the chain's end";
    EXPECT_EQ(gm().gameState, GameManager::GameState::Start);
}

// The runner starts 3 units away with a trigger of radius 0.5, and the player's capsule has radius
// 0.4. They meet when 0.9 apart, after 2.1 units or about 1 s, well within the limit of 3 s.
TEST_F(StreetAi, ATouchByAWalkerFailsTheLevel) {
    const Vector3 before = player->transform().position();
    Object("Runner").SetActive(true);
    ASSERT_TRUE(SecondsUntilFailed(3.0));
    FollowAI& runner = Walker("Runner");
    EXPECT_TRUE(runner.stopAi);
    // The runner's cone is on in the scene, unlike the neighbour's, so finding it off shows that
    // the catch switched it off.
    EXPECT_FALSE(Object("Runner/View Cone").activeSelf());
    // Gives the confrontation a few frames to play out before the poses are compared.
    Seconds(0.1);
    ExpectConfronted(runner, before);

    const Vector3 halted = runner.transform().position();
    // Together with the 0.1 s above this is 0.9 s after the catch, and the next wait makes it 1.1
    // s. The two checks thus pin the failed screen to about one second after the failure.
    Seconds(0.8);
    EXPECT_FALSE(FailedScreenShown());
    Seconds(0.2);
    EXPECT_TRUE(FailedScreenShown());
    EXPECT_EQ(runner.transform().position(), halted) << "a halted walker never resumes";
}

// Sends the same runner through the player once per state, to show that a touch counts for nothing
// while the game is paused or already won.
TEST_F(StreetAi, ATouchOutsidePlayDoesNothing) {
    for (const auto state :
         {GameManager::GameState::PauseState, GameManager::GameState::LevelCompleted}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Puts the runner back at its start while it is switched off, so the second round begins
        // like the first.
        Object("Runner").transform().SetPosition({0, 0, 3});
        Object("Runner").SetActive(true);
        // The state is set before any frame runs with the runner on, so it cannot touch the player
        // while the game is still in Start.
        gm().gameState = state;
        Seconds(3.0);
        EXPECT_EQ(gm().gameState, state);
        EXPECT_FALSE(Walker("Runner").stopAi);
        // In 3 s it covers up to 6 units, from z 3 to about z -3. Anything below -1 is beyond the
        // reach of the 0.9 at which the two touch, on the far side of the player.
        EXPECT_LT(Walker("Runner").transform().position().z, -1.0F) << "walked on through";
        EXPECT_FALSE(player->lockMovement);
        Object("Runner").SetActive(false);
    }
}

// The car needs 1 s for its 10 units at 10 a second, so it is looked at after 0.5 s, still
// driving, and after 1.2 s, parked with the officer out.
TEST_F(StreetAi, ThePoliceCarDropsTheOfficerAtItsStop) {
    gm().policeManager->SetActive(true);
    Seconds(0.5);
    EXPECT_TRUE(Car().canMove);
    EXPECT_FALSE(Object("Police/Officer").activeSelf());
    Seconds(0.7);
    EXPECT_FALSE(Car().canMove);
    EXPECT_NEAR(Car().transform().position().z, 0.0F, 0.5F);
    FollowAI& officer = Walker("Police/Officer");
    ASSERT_TRUE(officer.gameObject().activeSelf());
    EXPECT_EQ(Animation(officer), "Walking") << "his first point asks for a walk";
    const Vector3 out = officer.transform().position();
    // His next point has the same x of 22, so this holds although he may already have taken some
    // steps along z.
    EXPECT_FLOAT_EQ(out.x, 22.0F) << "put out at his first point";
    Seconds(2.0);
    // His own movementSpeed is 3, so 2 units in 2 s show that the speed of 1 given by the waypoint
    // is the one in force.
    EXPECT_NEAR(officer.transform().position().z - out.z, 2.0F, 0.05F) << "1 unit a second";

    // Moves the parked car right onto the player, so that their colliders overlap, and lets half a
    // second pass for any touch to be noticed.
    Car().transform().SetPosition(player->transform().position());
    Seconds(0.5);
    EXPECT_EQ(gm().gameState, GameManager::GameState::Start) << "a parked car catches no one";
}

TEST_F(StreetAi, ThePoliceCarThatHitsThePlayerHasItArrested) {
    // The car and its stop are moved in line with the player before the group is switched on, so
    // the car drives the new route from its first frame.
    Object("Police/Car").transform().SetPosition({0, 0, -10});
    Object("Police/Car Stop").transform().SetPosition({0, 0, 10});
    const Vector3 before = player->transform().position();
    gm().policeManager->SetActive(true);
    // The car's box reaches 2 units ahead and the player's capsule 0.4 back, so they meet with the
    // car near z -2.4, after about 0.76 s.
    ASSERT_TRUE(SecondsUntilFailed(2.0));
    EXPECT_FALSE(Car().canMove);
    FollowAI& officer = Walker("Police/Officer");
    ASSERT_TRUE(officer.gameObject().activeSelf());
    // Taken in the frame of the failure, as the reference for the officer's place here and for the
    // car's standstill at the end.
    const Vector3 car = Car().transform().position();
    EXPECT_EQ(officer.transform().position(), car + Vector3(0, 0, 2));
    // Having no waypoint keeps the officer beside the car, where the position check at the end
    // expects him.
    EXPECT_FALSE(officer.target);
    EXPECT_FALSE(Object("Police/Officer/View Cone").activeSelf());
    Seconds(0.1);
    ExpectConfronted(officer, before);

    // At 10 units a second a car that had not stopped would be some 11 units further on by now, or
    // at its stop at z 10, so the exact comparison below cannot pass by chance.
    Seconds(1.0);
    EXPECT_TRUE(FailedScreenShown());
    EXPECT_EQ(Car().transform().position(), car) << "the car stopped";
    EXPECT_EQ(officer.transform().position(), car + Vector3(0, 0, 2)) << "he stands still";
}

}  // namespace
