/*
 * Runs a small street scene in a real engine and checks where the main camera ends up. The virtual
 * cameras compete by priority, the brain moves the main camera to the winner by a blend or a cut,
 * and the tests read the result from the main camera's transform. The fixture writes the assets,
 * loads the scene and steps once, so each test starts with the follow camera in charge. After a
 * change, at least one frame must be stepped before the camera shows it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/camerarig/CameraBrain.h"
#include "platform/engine/camerarig/CameraRigTypes.h"
#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/ViewTypes.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Fixed step in seconds, so that 30 frames are half a second and results don't depend on the
// machine's speed.
constexpr double kFrame = 1.0 / 60.0;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // One millimetre of tolerance absorbs float rounding. A position that holds NaN fails too,
    // because a comparison with NaN is false.
    if (Vector3::Distance(actual, expected) < 1e-3F) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A street camera rig: a brain on the main camera, a follow camera with a framing transposer,
// a close-up camera of higher priority (off at first), and a state-driven pair.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera"}, {"type": "CameraBrain", "fields": {"defaultBlend": 0.5}}]},
    {"name": "Player", "id": 1, "position": [2, 0, 3], "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "Moves"}}}]},
    {"name": "Follow Cam", "rotation": [60, 0, 0], "components": [
        {"type": "VirtualCamera", "fields": {"priority": 10, "follow": {"ref": 1}}},
        {"type": "FramingTransposer", "fields": {"followOffset": [0, 20, -8], "damping": [0, 0, 0]}}]},
    {"name": "Close Cam", "active": false, "position": [0, 3, -3], "components": [
        {"type": "VirtualCamera", "fields": {"priority": 20, "fieldOfView": 40}}]},
    {"name": "Moves Cam", "active": false, "components": [
        {"type": "StateDrivenCamera", "fields": {"priority": 30, "follow": {"ref": 1},
            "animatedTarget": {"ref": 1},
            "instructions": [{"state": "Run", "camera": {"ref": 3}}]}}],
     "children": [
        {"name": "Walk View", "components": [
            {"type": "VirtualCamera"},
            {"type": "FramingTransposer", "fields": {"followOffset": [0, 5, -5], "damping": [0, 0, 0]}}]},
        {"name": "Run View", "id": 3, "components": [
            {"type": "VirtualCamera"},
            {"type": "FramingTransposer", "fields": {"followOffset": [0, 9, -9], "damping": [0, 0, 0]}}]}]}
]})";

// Members are initialised in the order they are declared: first the folder, then its files and the
// registered types, then the engine that is given the folder. Moving engine above written would
// build it over an empty folder. Destruction runs backwards, so the folder outlives the engine.
class CameraRig : public ::testing::Test {
protected:
    // Returns a value only so that it can initialise a member and thereby run before the engine is
    // built.
    bool WriteAssets() const {
        engine::RegisterViewTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterCameraRigTypes();
        assets.Write("build.json", R"({"scenes": ["Street"]})");
        assets.Write("scenes/Street.json", kScene);
        assets.Write("resources/Moves.json", R"({"asset": "AnimatorController", "fields": {
            "parameters": [{"name": "Run", "type": "Trigger"}],
            "states": [{"name": "Walk"}, {"name": "Run"}], "defaultState": "Walk",
            "transitions": [{"from": "Walk", "to": "Run", "conditions": [{"parameter": "Run"}]}]}})");
        return true;
    }

    // The extra step lets the brain place the main camera, so a test may check the position at
    // once.
    void SetUp() override {
        testing_support::LoadScene(engine, 0, kFrame);
        engine.Step(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // Inactive ones too, which the engine's Find leaves out.
    GameObject& Object(std::string_view name) {
        // Looks at the roots alone and takes the first with the name. Walk View and Run View are
        // children, so they can't be fetched this way.
        for (engine::Transform* root : engine.RootTransforms()) {
            if (root->gameObject().name() == name) {
                return root->gameObject();
            }
        }
        // Throwing ends the test with a message, which lets callers use the reference without a
        // check.
        throw std::runtime_error("no object " + std::string(name));
    }
    template <class T>
    T& Get(std::string_view name) {
        T* component = Object(name).GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("no such component on " + std::string(name));
        }
        return *component;
    }
    Vector3 CameraPosition() { return Object("Main Camera").transform().position(); }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

// The offset is added along the world's axes and isn't turned by the camera's 60 degree tilt: (2,
// 0, 3) + (0, 20, -8) = (2, 20, -5). With zero damping the camera arrives within a single frame
// after the player moves.
TEST_F(CameraRig, TheFollowCameraKeepsItsOffsetFromTheTarget) {
    EXPECT_TRUE(Near(CameraPosition(), {2, 20, -5}));
    EXPECT_NEAR(Object("Main Camera").transform().eulerAngles().x, 60.0F, 1e-3F);
    Object("Player").transform().SetPosition({10, 0, 10});
    Frames(1);
    EXPECT_TRUE(Near(CameraPosition(), {10, 20, 2}));
}

// The player jumps 10 m along x, from 2 to 12. With a damping of 1, at most 1 % of the gap, 0.1 m,
// may be left after 60 frames. The wide bounds at half time just rule out a camera that stands
// still or jumps. An approach at a constant rate would leave 10 % there, which is x = 11.
TEST_F(CameraRig, DampingClosesTheGapInTheDampingTime) {
    auto& transposer = Get<engine::FramingTransposer>("Follow Cam");
    transposer.damping = {1, 1, 1};
    Object("Player").transform().SetPosition({12, 0, 3});
    Frames(30);
    EXPECT_GT(CameraPosition().x, 2.5F);
    EXPECT_LT(CameraPosition().x, 11.5F);
    Frames(30);
    EXPECT_NEAR(CameraPosition().x, 12.0F, 0.1F + 1e-3F) << "99 % of the gap after 1 s";
}

// The field is written directly, without telling the rig, so the transposer has to read its offset
// again while running. The player stands at height 0, which makes the camera's height equal to the
// offset.
TEST_F(CameraRig, AHeightChangeIsAZoom) {
    auto& transposer = Get<engine::FramingTransposer>("Follow Cam");
    transposer.followOffset.y = 12.0F;
    Frames(1);
    EXPECT_NEAR(CameraPosition().y, 12.0F, 1e-3F);
}

// Priority 20 beats 10 once the object is active. The blend of 0.5 s takes 30 frames, and 31 are
// stepped in all before it must be over. Close Cam follows nothing, so the end point is its own
// position, and its field of view has to arrive at the real camera as well.
TEST_F(CameraRig, AHigherPriorityCameraTakesOverWithABlend) {
    Object("Close Cam").SetActive(true);
    Frames(1);
    auto& brain = Get<engine::CameraBrain>("Main Camera");
    EXPECT_TRUE(brain.isBlending());
    EXPECT_GT(CameraPosition().y, 3.0F) << "still on its way";
    Frames(30);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_TRUE(Near(CameraPosition(), {0, 3, -3}));
    EXPECT_FLOAT_EQ(Get<engine::Camera>("Main Camera").fieldOfView, 40.0F);

    // A blend time of zero is set before the switch back, so one frame must be enough for the
    // whole way.
    brain.defaultBlend = 0.0F;
    Object("Close Cam").SetActive(false);
    Frames(1);
    EXPECT_TRUE(Near(CameraPosition(), {2, 20, -5})) << "no blend: a cut";
}

// No instruction names Walk, the default state, so the first child is used: (2, 0, 3) + (0, 5, -5)
// = (2, 5, -2). Run is mapped to the child with id 3, whose offset gives (2, 9, -6). Blending is
// off, so that positions can be compared right after a change.
TEST_F(CameraRig, AStateDrivenCameraFollowsTheAnimatorsState) {
    auto& brain = Get<engine::CameraBrain>("Main Camera");
    brain.defaultBlend = 0.0F;
    Object("Moves Cam").SetActive(true);
    Frames(1);
    EXPECT_TRUE(Near(CameraPosition(), {2, 5, -2}))
        << "the first child, which takes its parent's target";
    Get<engine::Animator>("Player").SetTrigger("Run");
    // Two frames are allowed for the trigger to change the state and for the switch of cameras to
    // show.
    Frames(2);
    EXPECT_TRUE(Near(CameraPosition(), {2, 9, -6}));
}

// With zero damping a camera that still followed would be at (50, 20, 42) after the first frame,
// so five frames are plenty to notice it.
TEST_F(CameraRig, StoppingFollowLeavesTheCameraWhereItIs) {
    auto& follow = Get<engine::VirtualCamera>("Follow Cam");
    follow.StopFollowing();
    Object("Player").transform().SetPosition({50, 0, 50});
    Frames(5);
    EXPECT_TRUE(Near(CameraPosition(), {2, 20, -5}));
}

}  // namespace
