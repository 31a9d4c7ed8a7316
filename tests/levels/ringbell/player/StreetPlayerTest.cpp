/*
 * Runs a street with two bells, a house door and a trigger-driven rig in the engine, and checks
 * what happens when characters enter and leave the volumes around them. The fixture writes and
 * loads the scene, and its helpers move an object, press the ring button and let simulated time
 * pass. Entering a bell's volume makes that bell the one the canvas button will ring; the ring
 * then goes on by delays, from the walk to the chime, the finish and the next target. Many checks
 * therefore depend on the sum of the seconds stepped so far, and adding or removing a wait shifts
 * the ones after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/player/BellRing.h"
#include "levels/ringbell/player/Controller.h"
#include "levels/ringbell/player/Door.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/levels/common/PlayerController.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
// Centre of the ring button, in screen pixels (one canvas unit is one pixel).
constexpr engine::Vector2 kRingButton{600, 150};
// The player's capsule reaches from x = -0.4 to 0.4 here, inside volume A (-1 to 1) and short of
// volume B, which begins at 0.5. At x = 1.2 it reaches from 0.8 to 1.6 and touches both.
constexpr Vector3 kInFrontOfA{0, 0, 3};
// Inside both bells' volumes, which overlap between A and B.
constexpr Vector3 kInFrontOfBoth{1.2F, 0, 3};
constexpr Vector3 kAway{0, 0, -6};
// A three-second chime.
constexpr int kChimeRate = 8000;
// 24000 samples in a single channel, long enough for the clip to be still playing when the test
// reads its position, less than half a second after it starts.
constexpr std::size_t kChimeSamples = 3 * kChimeRate;

// A street of two bells, A at (0, 0, 4) and B at (3, 0, 4), each with a volume a step in front
// of its door, a marker and a neighbour waiting indoors; the exit is the last target. The HUD
// has the message line, the bell counter, the heat bar and the ring button. A house door with
// its doorway volume stands at (10, 0, 0), and two neighbours wait far off to walk through it.
// The trigger-driven rig stands at (-10, 0, -10) between a ring volume named "Trigger" (raised
// and turned) and a ring volume named otherwise.
constexpr const char* kScene = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
    {"name": "Player", "id": 1, "tag": "Player", "position": [0, 0, -6], "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2}},
        {"type": "Animator", "fields": {"controller": {"asset": "Player"}}},
        {"type": "PlayerCharacter"}]},
    {"name": "Managers", "id": 5, "components": [
        {"type": "GameManager", "fields": {"playerAnimator": {"ref": 1}, "LM": {"ref": 5},
            "directionalArrow": {"ref": 3}}},
        {"type": "LevelManager", "fields": {"targets": [{"ref": 20}, {"ref": 30}, {"ref": 7}]}}]},
    {"name": "Arrow", "id": 3, "active": false, "components": [{"type": "DirectionalArrowScript"}]},
    {"name": "Exit", "id": 7, "position": [0, 0, 20]},
    {"name": "Bell A", "id": 20, "position": [0, 0, 4], "rotation": [0, 180, 0], "components": [
        {"type": "BellRing", "fields": {"_AI": {"ref": 22}, "patticleEffect": {"ref": 23},
            "bellTrigger": {"ref": 24}, "audioSource": {"ref": 25}}},
        {"type": "AudioSource", "id": 25, "fields": {"playOnAwake": false}}], "children": [
        {"name": "Marker", "id": 23},
        {"name": "Neighbour", "id": 22, "active": false, "components": [{"type": "FollowAI"}]}]},
    {"name": "Volume A", "position": [0, 0, 3], "components": [
        {"type": "BoxCollider", "id": 24, "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
        {"type": "BellTrigger", "fields": {"bellRing": {"ref": 20}}}]},
    {"name": "Bell B", "id": 30, "position": [3, 0, 4], "rotation": [0, 180, 0], "components": [
        {"type": "BellRing", "fields": {"_AI": {"ref": 32}, "patticleEffect": {"ref": 33},
            "bellTrigger": {"ref": 34}}}], "children": [
        {"name": "Marker", "id": 33},
        {"name": "Neighbour", "id": 32, "active": false, "components": [{"type": "FollowAI"}]}]},
    {"name": "Volume B", "position": [1.5, 0, 3], "components": [
        {"type": "BoxCollider", "id": 34, "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
        {"type": "BellTrigger", "fields": {"bellRing": {"ref": 30}}}]},
    {"name": "House Door", "id": 40, "position": [10, 0, 0], "components": [
        {"type": "Animator", "id": 41, "fields": {"controller": {"asset": "Door"}}},
        {"type": "Door", "fields": {"animator": {"ref": 41}}}]},
    {"name": "Doorway", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
        {"type": "DoorTrigger", "fields": {"door": {"ref": 40}}}]},
    {"name": "Walker 1", "tag": "AI", "position": [20, 0, -10], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.3, "height": 2}}]},
    {"name": "Walker 2", "tag": "AI", "position": [20, 0, 10], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.3, "height": 2}}]},
    {"name": "Rig", "position": [-10, 0, -10], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.3, "height": 2}},
        {"type": "Controller", "id": 63, "fields": {"player": {"ref": 60}, "character": {"ref": 61},
            "animator": {"ref": 62}}},
        {"type": "Player", "id": 60, "fields": {"controller": {"ref": 63}}}], "children": [
        {"name": "Model", "id": 61, "rotation": [0, 45, 0], "components": [
            {"type": "Animator", "id": 62, "fields": {"controller": {"asset": "Rig"}}}]}]},
    {"name": "Trigger", "position": [-16, 2, -10], "rotation": [0, 90, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
        {"type": "PlayerTrigger", "fields": {"triggerType": 2}}]},
    {"name": "Decoy", "position": [-10, 0, -16], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
        {"type": "PlayerTrigger", "fields": {"triggerType": 2}}]},
    {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}}, {"type": "RectTransform"},
        {"type": "CanvasManager", "fields": {"massageBox": {"ref": 10}, "bellStatsText": {"ref": 14},
            "levelProgress": {"ref": 50}, "ringBell": {"ref": 15}}},
        {"type": "MassageBox", "id": 10, "fields": {"massageText": {"ref": 13}}}], "children": [
        {"name": "Message", "id": 13, "active": false, "components": [{"type": "RectTransform"},
            {"type": "Text"}]},
        {"name": "Bells", "id": 14, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Heat", "id": 50, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
            {"type": "LevelProgress", "fields": {"progressBar": {"ref": 51}, "canvasGroup": {"ref": 50},
                "heatBar": {"ref": 52}, "policeBar": {"ref": 53}}}], "children": [
            {"name": "Bar", "id": 51, "components": [{"type": "RectTransform"},
                {"type": "Image", "fields": {"type": 1, "fillAmount": 0}}]},
            {"name": "Heat Bar", "id": 52},
            {"name": "Police Bar", "id": 53, "active": false}]},
        {"name": "Ring", "id": 15, "active": false, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0, 0], "anchoredPosition": [500, 100], "sizeDelta": [200, 100]}},
            {"type": "Image"},
            {"type": "Button", "fields": {"onClick": {"calls": [
                {"target": {"ref": 15}, "operation": "RingBellButtonPressed"}]}}},
            {"type": "CanvasHandler"}]}]}
]})";

using player_test::kPlayerController;

// No transition leads out of "Ring", so a test can still read that state some frames after the
// trigger has fired.
constexpr const char* kRigController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "RingBell", "type": "Trigger"}],
    "states": [{"name": "Idle"}, {"name": "Ring"}],
    "transitions": [{"from": "AnyState", "to": "Ring", "conditions": [{"parameter": "RingBell"}]}]}})";

// A second "DoorOpen" while open would show as the state "Twice".
constexpr const char* kDoorController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "DoorOpen", "type": "Trigger"}, {"name": "DoorClose", "type": "Trigger"}],
    "states": [{"name": "Shut"}, {"name": "Open"}, {"name": "Twice"}],
    "transitions": [
        {"from": "Shut", "to": "Open", "conditions": [{"parameter": "DoorOpen"}]},
        {"from": "Open", "to": "Twice", "conditions": [{"parameter": "DoorOpen"}]},
        {"from": "Open", "to": "Shut", "conditions": [{"parameter": "DoorClose"}]}]}})";

// Member order does the set-up: the folder comes first, then the flag whose initialiser writes the
// assets, then the engine that is pointed at the folder. Moving the engine above the flag would
// construct it over a folder without assets.
class StreetPlayer : public ::testing::Test {
protected:
    bool WriteAssets() const {
        RegisterGameTypes();
        assets.Write("build.json", R"({"scenes": ["Street"]})");
        assets.Write("scenes/Street.json", kScene);
        assets.Write("resources/Player.json", kPlayerController);
        assets.Write("resources/Door.json", kDoorController);
        assets.Write("resources/Rig.json", kRigController);
        return true;
    }

    // Stops at once if the player or the canvas did not come up, as the tests use both without
    // checking. The 0.2 s at the end let the objects start, so the arrow is already showing when a
    // test begins.
    void SetUp() override {
        testing_support::LoadScene(engine, 0, kFrame);
        player = engine.Find("Player")->GetComponent<PlayerCharacter>();
        if (player == nullptr || CanvasManager::CM == nullptr) {
            throw std::runtime_error("the street did not load");
        }
        Seconds(0.2);
    }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    // Moves an object at once and then runs six frames, in which the physics can report the
    // volumes left and entered. These 0.1 s count towards any delay already running.
    void Place(const char* name, Vector3 at) {
        engine.Find(name)->transform().SetPosition(at);
        Seconds(0.1);
    }

    // Holds the pointer down for one frame and runs another after the release, so the whole click
    // has been stepped on return. Both frames count towards the timing of the ring.
    void PressRingButton() {
        auto& input = engine.System<engine::InputSystem>();
        input.PressPointer(kRingButton);
        engine.Step(kFrame);
        input.ReleasePointer();
        engine.Step(kFrame);
    }

    bool Active(const char* path) const {
        const engine::GameObject* object = engine.Find(path);
        return object != nullptr && object->activeInHierarchy();
    }

    // Throws with the path in the message when the object or the component is absent, so a test
    // never goes on with null.
    template <class T>
    T& Get(const char* path) {
        engine::GameObject* object = engine.Find(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::runtime_error(std::string("no component on ") + path);
        }
        return *component;
    }

    std::string Counter() { return Get<engine::Text>("Canvas/Bells").text; }
    std::string Message() { return Get<engine::Text>("Canvas/Message").text; }
    float Heat() { return Get<engine::Image>("Canvas/Heat/Bar").fillAmount(); }
    std::string PlayerState() { return player->animator->currentStateName(); }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
    PlayerCharacter* player = nullptr;
    std::unique_ptr<engine::AudioClip> bellSound =
        engine::AudioClip::Create("Bell", std::vector<float>(kChimeSamples, 0.1F), 1, kChimeRate);
};

TEST_F(StreetPlayer, RingingWalksUpRingsAndSendsTheNeighbourOutOnce) {
    auto& chime = Get<engine::AudioSource>("Bell A");
    // The source in the scene has no clip, so the test gives it one whose progress can be read
    // through time().
    chime.clip = bellSound.get();
    ASSERT_TRUE(Active("Arrow"));
    Place("Player", kInFrontOfA);
    EXPECT_TRUE(Active("Canvas/Ring"));
    EXPECT_FALSE(Active("Arrow"));
    EXPECT_FALSE(Active("Bell A/Marker"));
    EXPECT_EQ(CanvasManager::CM->ringBellRef, &Get<BellRing>("Bell A"));

    PressRingButton();
    EXPECT_FALSE(Active("Canvas/Ring"));
    EXPECT_TRUE(player->lockMovement);
    EXPECT_TRUE(player->lockRotation);
    Seconds(0.1);
    // The walk covers one unit, from z = 3 to the bell at z = 4, so a value strictly between the
    // two shows a gradual approach and not a jump.
    const float midway = player->transform().position().z;
    EXPECT_GT(midway, 3.0F);
    EXPECT_LT(midway, 4.0F) << "still walking up after 0.1 s";
    Seconds(0.2);
    EXPECT_NEAR(player->transform().position().x, 0.0F, 1e-4F);
    EXPECT_NEAR(player->transform().position().z, 4.0F, 1e-4F);
    EXPECT_NEAR(player->transform().eulerAngles().y, 180.0F, 0.1F);
    EXPECT_EQ(PlayerState(), "Ring");

    Seconds(0.8);
    EXPECT_EQ(chime.time(), 0.0F) << "the chime waits a second after the ring";
    Seconds(0.4);
    EXPECT_GT(chime.time(), 0.0F);
    Seconds(0.8);
    EXPECT_EQ(Counter(), "0/2") << "the finish waits 2.18 s after the ring";
    EXPECT_FALSE(Active("Bell A/Neighbour"));
    Seconds(0.2);
    // The total is two although the level manager lists three targets, since the last of them is
    // the exit.
    EXPECT_EQ(Counter(), "1/2");
    EXPECT_EQ(Message(), "Hide for a while");
    EXPECT_TRUE(Active("Bell A/Neighbour"));
    EXPECT_FALSE(player->lockMovement);
    EXPECT_FALSE(player->lockRotation);
    Seconds(2.1);
    EXPECT_NEAR(Heat(), 0.5F, 0.02F) << "one bell of two fills half the bar over 2 s";

    // The bell has rung: its volume no longer answers either way.
    Place("Player", kAway);
    Place("Player", kInFrontOfA);
    EXPECT_FALSE(Active("Arrow"));
    EXPECT_FALSE(Active("Bell A/Marker"));
    EXPECT_FALSE(Active("Canvas/Ring"));

    // The finish came somewhere in the 0.2 s before the counter first read 1/2. Since that reading
    // 2.1 + 0.1 + 0.1 + 7.4 = 9.7 s have passed, so the finish is 9.7 to 9.9 s old and the arrow
    // is not yet due. Half a second more puts it past 10 s.
    Seconds(7.4);
    EXPECT_FALSE(Active("Arrow"));
    Seconds(0.5);
    EXPECT_TRUE(Active("Arrow")) << "the next target comes 10 s after the finish";
    EXPECT_EQ(Get<DirectionalArrowScript>("Arrow").target, &engine.Find("Bell B")->transform());
}

// Without a press, leaving the volume has to undo what entering it did, and the player must stay
// free to move.
TEST_F(StreetPlayer, LeavingBeforeRingingPutsTheArrowAndMarkerBack) {
    Place("Player", kInFrontOfA);
    ASSERT_TRUE(Active("Canvas/Ring"));
    Place("Player", kAway);
    EXPECT_FALSE(Active("Canvas/Ring"));
    EXPECT_TRUE(Active("Arrow"));
    EXPECT_TRUE(Active("Bell A/Marker"));
    EXPECT_FALSE(player->lockMovement);
}

// The player enters A's volume first and then touches B's while still in A's, so the later entry
// must replace the stored bell. Bell B has no audio source in the scene, so this also covers a
// bell that rings without a chime.
TEST_F(StreetPlayer, TheButtonRingsTheLastBellEnteredAndTheCounterStopsAtTheObjective) {
    Place("Player", kInFrontOfA);
    Place("Player", kInFrontOfBoth);
    EXPECT_EQ(CanvasManager::CM->ringBellRef, &Get<BellRing>("Bell B"));

    PressRingButton();
    Seconds(2.6);
    EXPECT_NEAR(player->transform().position().x, 3.0F, 1e-4F);
    EXPECT_TRUE(Active("Bell B/Neighbour"));
    EXPECT_FALSE(Active("Bell A/Neighbour"));
    EXPECT_EQ(Counter(), "1/2");

    auto& bell = Get<BellRing>("Bell B");
    // Called directly to finish twice more without waiting. The counter stands at 1, goes to 2
    // with the first call and must stay there with the second, as two is the objective.
    bell.OnRingBellFinish();
    bell.OnRingBellFinish();
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_TRUE(Get<LevelManager>("Managers").isObjectiveComplete);
}

// The doorway spans x = 9 to 11, and the walkers stand at 10 and 10.5, both inside. Walker 1 opens
// the door, Walker 2 finds it open and adds only a trace line, and Walker 1's exit shuts it while
// Walker 2 is still in the doorway.
TEST_F(StreetPlayer, ADoorOpensOnceForTwoNeighboursAndTheFirstOutClosesIt) {
    auto& door = Get<Door>("House Door");
    const auto doorState = [this] {
        return Get<engine::Animator>("House Door").currentStateName();
    };
    // Walker 1 takes this same place later, so the difference lies in who enters, not where: the
    // player is tagged "Player" and the walkers "AI".
    Place("Player", {10, 0, 0});
    EXPECT_EQ(door.doorState, Door::DoorState::Closed) << "the player does not open doors";
    Place("Player", kAway);

    // Capturing starts after the player's visit, so the count below covers the walkers alone.
    const engine::LogCapture log;
    Place("Walker 1", {10, 0, 0});
    Place("Walker 2", {10.5F, 0, 0});
    EXPECT_EQ(door.doorState, Door::DoorState::Opened);
    EXPECT_EQ(log.Count("DoorOpen"), 2U) << "one trace line per neighbour at the door";
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text == "DoorOpen") {
            EXPECT_EQ(line.level, engine::LogLevel::Debug) << "not a line for the player's log";
        }
    }
    EXPECT_EQ(doorState(), "Open");

    Place("Walker 1", {20, 0, -10});
    EXPECT_EQ(door.doorState, Door::DoorState::Closed);
    EXPECT_EQ(doorState(), "Shut");
    // The door is already shut, so this exit must not fire "DoorClose" again. "Shut" has no
    // transition that takes it, so the trigger would stay set and show up in the loop below.
    Place("Walker 2", {20, 0, 10});
    EXPECT_EQ(door.doorState, Door::DoorState::Closed);
    for (const auto& parameter : Get<engine::Animator>("House Door").parameterValues()) {
        EXPECT_FALSE(parameter.boolValue) << parameter.name << " fired with the door already shut";
    }
}

// Two volumes with the same triggerType differ in name, and only the one called "Trigger" may
// start the ring; the first move goes to the other. The right one is raised, turned and entered
// off centre, so the rig's heading and position cannot match it by chance.
TEST_F(StreetPlayer, TheRigRingsAtTheVolumeNamedTriggerAndIsFreeAgainAfter) {
    auto& rig = Get<Controller>("Rig");
    EXPECT_TRUE(rig.canMove) << "free once started";
    Place("Rig", {-10, 0, -16});
    EXPECT_EQ(rig.playerState, Controller::PlayerState::Idle) << "only a volume named Trigger";

    // Half a unit off the volume's z of -10, so the check of z below holds only if the ring moves
    // the rig into line.
    Place("Rig", {-16, 0, -10.5F});
    EXPECT_EQ(rig.playerState, Controller::PlayerState::RingBell);
    const engine::Transform& at = rig.transform();
    EXPECT_NEAR(at.position().x, -16.0F, 1e-4F);
    EXPECT_NEAR(at.position().y, 0.0F, 1e-4F) << "on the ground whatever the volume's height";
    EXPECT_NEAR(at.position().z, -10.0F, 1e-4F);
    EXPECT_NEAR(at.eulerAngles().y, 90.0F, 0.1F);
    // The model starts 45 degrees off its parent. Left as it was, it would ring facing 135 degrees
    // while the rig faces 90.
    EXPECT_NEAR(engine.Find("Rig/Model")->transform().localEulerAngles().y, 0.0F, 0.1F);
    EXPECT_EQ(Get<engine::Animator>("Rig/Model").currentStateName(), "Ring");
    EXPECT_FALSE(rig.canMove);
    EXPECT_FALSE(rig.canRingBell);

    // Placing the rig already ran 0.1 s, so the ring is between 2.3 and 2.4 s old when both flags
    // must be set again.
    Seconds(2.3);
    EXPECT_TRUE(rig.canMove);
    EXPECT_TRUE(rig.canRingBell);
}

}  // namespace
