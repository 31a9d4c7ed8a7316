/*
 * Plays a small street scene in the engine, frame by frame, and checks how a level is finished,
 * how the camera zoom travels and remembers its end, and how scenery reacts to the player and the
 * camera. The fixture writes the scene and its animator controllers into a temporary folder, and
 * Launch starts a store and an engine over them. Tests then move the player or press the pointer,
 * step the engine and read the components back. Game time passes only through those steps, so
 * trigger entries and delayed effects need frames to run before they are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "levels/common/FinishPoint.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/finish/CameraZoom.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/KeyValueStore.h"
#include "tests/levels/common/PlayerController.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
// A full zoom takes a second; a few frames more let it come to rest.
constexpr double kFullZoom = 1.05;
// How far the zoom moves in the two frames before the first height is read.
constexpr float kFirstFrames = 0.3F;
// Equals the position of "Exit" in the scene; the two must change together, or the player will
// miss the trigger.
constexpr Vector3 kExit{0.0F, 0.0F, 10.0F};
// Centre of the zoom button, in screen pixels (one canvas unit is one pixel).
constexpr engine::Vector2 kZoomButton{600, 1150};

// A street with one target, the exit ten units ahead (its trigger off until activated, a
// marker as its first child), a follow camera whose offset height the zoom drives, a crowd
// fourteen units from the player, a dressed neighbour, a marker on the left screen edge under an
// orthographic main camera, and a HUD with the message line, the fade and the zoom button.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5}}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
    {"name": "Player", "id": 1, "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2}},
        {"type": "Animator", "fields": {"controller": {"asset": "Player"}}},
        {"type": "PlayerCharacter"}]},
    {"name": "Game", "components": [
        {"type": "GameManager", "fields": {"playerAnimator": {"ref": 1}, "LM": {"ref": 2},
            "directionalArrow": {"ref": 3}, "finishPoint": {"ref": 4}, "cameraManager": {"ref": 5}}},
        {"type": "LevelManager", "id": 2, "fields": {"targets": [{"ref": 9}, {"ref": 4}]}}]},
    {"name": "Bell", "id": 9, "position": [5, 0, 5]},
    {"name": "Arrow", "id": 3, "active": false, "components": [{"type": "DirectionalArrowScript"}]},
    {"name": "Exit", "id": 4, "position": [0, 0, 10], "rotation": [0, 180, 0], "components": [
        {"type": "BoxCollider", "id": 40, "enabled": false,
            "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}},
        {"type": "FinishPoint", "fields": {"finishEffect": {"ref": 42}, "finishTrigger": {"ref": 40}}},
        {"type": "PlayerEntersTrigger", "fields": {"onPlayerEnter": {"calls": [
            {"target": {"ref": 4}, "operation": "DectectPlayer"}]}}}],
     "children": [{"name": "Marker"}, {"name": "Effect", "id": 42, "active": false}]},
    {"name": "Rig", "id": 5, "components": [{"type": "CameraManager", "fields": {"normelCam": {"ref": 6}}}]},
    {"name": "Follow Cam", "id": 6, "components": [{"type": "VirtualCamera"},
        {"type": "FramingTransposer", "fields": {"followOffset": [0, 16, -10]}}]},
    {"name": "Crowd", "position": [0, 0, 14], "components": [{"type": "Crowd"}]},
    {"name": "Neighbour", "components": [
        {"type": "OutFits", "fields": {"face": {"ref": 7}, "hairs": {"ref": 8}}}], "children": [
        {"name": "Faces", "id": 7, "children": [
            {"name": "Face A", "active": false}, {"name": "Face B", "active": false},
            {"name": "Face C", "active": false}]},
        {"name": "Hairs", "id": 8, "children": [
            {"name": "Hair A", "active": false}, {"name": "Hair B", "active": false}]}]},
    {"name": "Left Edge", "position": [5, 5, 5], "components": [
        {"type": "ScreenEdge", "fields": {"edge": 2}}]},
    {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}}, {"type": "RectTransform"},
        {"type": "CanvasManager", "fields": {"massageBox": {"ref": 10}, "HUD": {"ref": 11},
            "fadeEffect": {"ref": 12}}},
        {"type": "MassageBox", "id": 10, "fields": {"massageText": {"ref": 13}}}], "children": [
        {"name": "Message", "id": 13, "active": false, "components": [{"type": "RectTransform"},
            {"type": "Text"}]},
        {"name": "Fade", "id": 12, "components": [{"type": "RectTransform"},
            {"type": "Image", "enabled": false},
            {"type": "Animator", "id": 14, "fields": {"controller": {"asset": "Fade"}}},
            {"type": "FadeEffect", "fields": {"animator": {"ref": 14}}}]},
        {"name": "HUD", "id": 11, "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
            {"name": "Zoom", "id": 15, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                    "pivot": [0, 0], "anchoredPosition": [500, 1100], "sizeDelta": [200, 100]}},
                {"type": "Image"},
                {"type": "Button", "fields": {"onClick": {"calls": [
                    {"target": {"ref": 15}, "operation": "CameraZoomButton"}]}}},
                {"type": "CameraZoom", "fields": {"plusImage": {"ref": 16}, "minusImage": {"ref": 17}}}],
             "children": [
                {"name": "Plus", "id": 16, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "Minus", "id": 17, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}
]})";

using player_test::kPlayerController;

// Each trigger leads from any state to a state of its own, and no transition leads back to
// "Clear". The current state's name therefore tells which fade was asked for last.
constexpr const char* kFadeController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "FadeIn", "type": "Trigger"}, {"name": "FadeOut", "type": "Trigger"},
        {"name": "FadeInOut", "type": "Trigger"}],
    "states": [{"name": "Clear"}, {"name": "In"}, {"name": "Out"}, {"name": "InOut"}],
    "transitions": [
        {"from": "AnyState", "to": "In", "conditions": [{"parameter": "FadeIn"}]},
        {"from": "AnyState", "to": "Out", "conditions": [{"parameter": "FadeOut"}]},
        {"from": "AnyState", "to": "InOut", "conditions": [{"parameter": "FadeInOut"}]}]}})";

// Throws when the object or the component is absent, so a wrong path stops the test before null is
// dereferenced. A reference taken before Launch must not be used after it.
template <class T>
T& Get(const engine::GameObject* object) {
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        throw std::runtime_error("no such component");
    }
    return *component;
}

// Each Launch is a fresh start of the game on the same device, playing the street.
class Street : public ::testing::Test {
protected:
    Street() {
        RegisterGameTypes();
        folder_.Write("assets/build.json", R"({"scenes": ["Street"]})");
        folder_.Write("assets/scenes/Street.json", kScene);
        folder_.Write("assets/resources/Player.json", kPlayerController);
        folder_.Write("assets/resources/Fade.json", kFadeController);
    }

    void SetUp() override { Launch(); }

    // Restarts the game from the same folder. The engine goes first because it was handed a raw
    // pointer to the store, which must outlive it. The store's file lies outside the assets and is
    // not deleted, so preferences saved in one launch are there for the next.
    void Launch() {
        engine_.reset();
        store_.reset();
        store_ = engine::services::KeyValueStore::Open(folder_.path() / "device" / "prefs.sqlite");
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
            .assetsFolder = folder_.path() / "assets", .prefs = store_.get()});
        testing_support::LoadScene(*engine_, 0, kFrame);
    }

    // Adding 0.5 before the cast rounds to the nearest frame, since the division can land just
    // under a whole number: 0.2 s gives 12 frames and 1.05 s gives 63.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine_->Step(kFrame);
        }
    }

    engine::GameObject* Find(const char* path) const { return engine_->Find(path); }
    PlayerCharacter& Player() const { return Get<PlayerCharacter>(Find("Player")); }
    // Sets the position without walking, then runs 12 frames so that the physics can notice the
    // new overlap. Those 0.2 s count towards any delay a test is waiting for.
    void PlaceThePlayer(Vector3 at) {
        Player().transform().SetPosition(at);
        Seconds(0.2);
    }

    // The follow camera's offset height each frame once the zoom has found it.
    std::vector<float> ZoomHeights(double seconds) {
        const auto& zoom = Get<CameraZoom>(Find("Canvas/HUD/Zoom"));
        const auto& body = Get<engine::FramingTransposer>(Find("Follow Cam"));
        std::vector<float> heights;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine_->Step(kFrame);
            // Frames before the flag is set are stepped but not recorded. The list can therefore
            // be empty, which is why the first height after a launch is read only behind a check.
            if (zoom.isInit) {
                heights.push_back(body.followOffset.y);
            }
        }
        return heights;
    }

    // Runs one frame with the pointer down and lifts it without a further step, so the caller's
    // next frame sees the lift. The frame used here is missing from heights recorded afterwards.
    void PressZoomButton() {
        auto& input = engine_->System<engine::InputSystem>();
        input.PressPointer(kZoomButton);
        engine_->Step(kFrame);
        input.ReleasePointer();
    }

    bool Active(const char* path) const {
        const engine::GameObject* object = engine_->Find(path);
        return object != nullptr && object->activeInHierarchy();
    }

    // Declared in this order so that destruction runs the other way: the engine first, then the
    // store it points to, and the folder holding the store's file last.
    testing_support::TempFolder folder_;
    std::unique_ptr<engine::services::KeyValueStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};

// Takes the exit through three stages: hidden, shown with bells still to ring, and shown with the
// objective met. Between visits the player goes back to the origin, because the exit answers to
// entering its trigger.
TEST_F(Street, TheExitAsksForTheObjectiveFirstAndThenEndsTheLevelWithTheDance) {
    Seconds(0.5);
    GameManager& gm = *GameManager::GM;
    auto& fade = Get<FadeEffect>(Find("Canvas/Fade"));
    ASSERT_EQ(gm.gameState, GameManager::GameState::Start);
    EXPECT_EQ(fade.animator->currentStateName(), "Out") << "the level starts with a fade out";
    EXPECT_TRUE(fade.fadeImage->enabled());

    PlaceThePlayer(kExit);
    EXPECT_FALSE(Active("Exit/Effect")) << "a hidden exit does not take the player";
    // No frame runs between this call and the move back to the origin, so the player is gone
    // before the newly enabled trigger is stepped.
    gm.finishPoint->ActivateFinishPosition();
    EXPECT_TRUE(Active("Exit/Effect"));
    PlaceThePlayer({0, 0, 0});
    // The opening fade left the image enabled. It is cleared here so that the later checks can
    // tell whether the exit started a fade.
    fade.DisableImage();

    PlaceThePlayer(kExit);
    EXPECT_TRUE(Active("Canvas/Message"));
    EXPECT_EQ(Get<engine::Text>(Find("Canvas/Message")).text, "Complete Your Objective");
    EXPECT_EQ(gm.gameState, GameManager::GameState::Start);
    EXPECT_TRUE(Active("Arrow"));
    EXPECT_TRUE(Active("Exit/Marker"));
    EXPECT_FALSE(Player().lockMovement);
    EXPECT_FALSE(fade.fadeImage->enabled());

    PlaceThePlayer({0, 0, 0});
    // Takes the place of ringing the bells: the counter is set to its goal, and UpdateBellState
    // has to notice this and mark the objective complete.
    gm.LM->currBellValue = gm.LM->bellObjective;
    gm.LM->UpdateBellState();
    ASSERT_TRUE(gm.LM->isObjectiveComplete);
    // Enters half a unit off on both axes, about 0.71 from the centre. The limit of 0.05 below can
    // then hold only if the finish moves the player onto the exit.
    PlaceThePlayer(kExit + Vector3{0.5F, 0.0F, 0.5F});
    EXPECT_EQ(gm.gameState, GameManager::GameState::LevelCompleted);
    EXPECT_FALSE(Active("Arrow"));
    EXPECT_FALSE(Active("Exit/Marker"));
    EXPECT_FALSE(Get<engine::Collider>(Find("Exit")).enabled());
    EXPECT_FALSE(Active("Canvas/Message"));
    EXPECT_TRUE(fade.fadeImage->enabled());
    EXPECT_LT(Vector3::Distance(Player().transform().position(), kExit), 0.05F)
        << "the dance takes place on the exit";
    EXPECT_NEAR(Player().transform().eulerAngles().y, 180.0F, 0.5F);
    EXPECT_TRUE(Player().lockMovement);
    EXPECT_EQ(Player().animator->currentStateName(), "Dance");
    EXPECT_TRUE(Active("Canvas/HUD")) << "the completed screen waits a second";
    Seconds(1.0);
    EXPECT_FALSE(Active("Canvas/HUD"));
}

// The offset height runs between 12 and 20, four units either side of the scene's 16. The first
// launch goes from 20 down to 12, a press sends it up to 20, and the relaunch begins at 12 and
// rises to 20 again: the chosen end is kept, and the level opens at the opposite one.
TEST_F(Street, TheZoomEasesToTheChosenEndAndTheNextLevelStartsFromTheOther) {
    std::vector<float> heights = ZoomHeights(kFullZoom);
    ASSERT_FALSE(heights.empty());
    // The bound is 19.7. A steady 8 units a second would cover about 0.27 in two frames, so the
    // 0.3 allowed leaves a little room and still rules out a start from the scene's 16.
    EXPECT_GT(heights.front(), 20.0F - kFirstFrames) << "the first level ever starts zoomed out";
    EXPECT_FLOAT_EQ(heights.back(), 12.0F);
    EXPECT_TRUE(Active("Canvas/HUD/Zoom/Minus"));
    EXPECT_FALSE(Active("Canvas/HUD/Zoom/Plus"));

    PressZoomButton();
    heights = ZoomHeights(kFullZoom);
    EXPECT_LT(heights.front(), 12.0F + kFirstFrames) << "it leaves the end it rested at";
    EXPECT_FLOAT_EQ(heights.back(), 20.0F);
    EXPECT_TRUE(Active("Canvas/HUD/Zoom/Plus"));
    EXPECT_FALSE(Active("Canvas/HUD/Zoom/Minus"));

    Launch();
    heights = ZoomHeights(kFullZoom);
    ASSERT_FALSE(heights.empty());
    EXPECT_LT(heights.front(), 12.0F + kFirstFrames) << "the next level starts zoomed in";
    EXPECT_FLOAT_EQ(heights.back(), 20.0F);
    EXPECT_TRUE(Active("Canvas/HUD/Zoom/Plus"));
}

// The object starts at (5, 5, 5), so each axis has to be moved. The left border lies at -5 * 720 /
// 1280 = -2.8125, and the depth becomes 0, not the camera's -10.
TEST_F(Street, ScreenEdgeLeftSitsUnderTheMiddleOfTheLeftBorder) {
    Seconds(0.1);
    // Half the view's width of an orthographic size of 5 on a 720 x 1280 screen.
    const Vector3 at = Find("Left Edge")->transform().position();
    EXPECT_NEAR(at.x, -5.0F * 720.0F / 1280.0F, 1e-4F);
    EXPECT_NEAR(at.y, 0.0F, 1e-4F);
    EXPECT_EQ(at.z, 0.0F);
}

// The crowd stands at z = 14, so the three positions are 14.9, 15.2 and 14 units away. The last is
// inside the limit again, which shows that the crowd was removed and not just hidden while out of
// range.
TEST_F(Street, ACrowdIsRemovedOnceThePlayerIsBeyondFifteenUnitsAndNeverComesBack) {
    PlaceThePlayer({0, 0, -0.9F});
    EXPECT_NE(Find("Crowd"), nullptr) << "14.9 units away";
    PlaceThePlayer({0, 0, -1.2F});
    EXPECT_EQ(Find("Crowd"), nullptr);
    PlaceThePlayer({0, 0, 0});
    EXPECT_EQ(Find("Crowd"), nullptr);
}

// Three faces and two hairstyles all start inactive, so a count of one means that a single child
// was switched on in each group. Which one is left open, so the test holds for any choice.
TEST_F(Street, OutFitsWearsExactlyOneFaceAndOneHairstyle) {
    Seconds(0.1);
    for (const char* alternatives : {"Neighbour/Faces", "Neighbour/Hairs"}) {
        const engine::Transform& parent = Find(alternatives)->transform();
        int worn = 0;
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            worn += parent.GetChild(i).gameObject().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(worn, 1) << alternatives;
    }
}

}  // namespace
