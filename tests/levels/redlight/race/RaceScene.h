/*
 * Writes a scene, a build list and three animator controllers as JSON into a temporary assets
 * folder, then runs the real game code on them in an engine stepped by hand. SetUp loads the
 * scene, takes the handler and manager from their Instance() calls, and attaches what the JSON
 * leaves out: the player's config, the runners' holder and the guards. A test then feeds pointer
 * input, steps frames, and reads the result through small queries over the screens, the animators
 * and the holder's list. Those queries go through pointers that SetUp fills, so they work only
 * after it has passed.
 */
#pragma once

// A small race for the light-cycle tests: the player with a joystick, the doll with the real
// song, the race's handler and manager, the screen hub with its light images, countdown and end
// screens, the tap-to-start overlay, and the guards' four beams. Each test adds its own runners,
// so it says how many are in play. Frames are 1/64 s, exact in binary, so the game's sums of
// frame times carry no rounding.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "levels/common/CanvasManagaer_RedLight.h"
#include "levels/common/GameState.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/redlight/runners/PlayerConfig.h"
#include "levels/redlight/runners/ShootingHolder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/ui/Text.h"
#include "shell/screens/LevelFailed.h"
#include "tests/support/GameSound.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace race_test {

constexpr double kFrame = 1.0 / 64.0;

// The "id" and "ref" numbers join the objects up: the handler's audioSource_ is ref 7, the doll's
// AudioSource, and the player's joystick is ref 12. An id and its refs have to change together.
// The order in redgreenlight matters too, since GreenShown reads entry 0 and RedShown entry 1. The
// handler's aiHolder and shootingHolder_ are not set here; SetUp and AddGuards assign them once
// the scene is loaded.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -8], "rotation": [45, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [80, 1, 120]}}]},
    {"name": "Player", "tag": "Player", "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2}},
        {"type": "Animator", "id": 20, "fields": {"controller": {"asset": "Player"}}},
        {"type": "PlayerCharacter", "id": 3, "fields": {"joystick": {"ref": 12}, "animator": {"ref": 20}}}]},
    {"name": "Doll", "position": [0, 0, 40], "components": [
        {"type": "Animator", "id": 21, "fields": {"controller": {"asset": "Doll"}}},
        {"type": "Doll", "fields": {"anim": {"ref": 21}}},
        {"type": "AudioSource", "id": 7, "fields": {"clip": {"asset": "Sounds/doll_song"},
            "playOnAwake": false}}],
     "children": [{"name": "Head", "id": 8, "position": [0, 4, 0], "rotation": [0, 180, 0]}]},
    {"name": "Effects", "children": [
        {"name": "Impact", "active": false, "components": [
            {"type": "ParticleSystem", "id": 30, "fields": {"loop": false, "burstCount": 4}}]},
        {"name": "Blood", "id": 31, "active": false}]},
    {"name": "Race", "components": [
        {"type": "RLightGLight_Handler", "fields": {"dollHead": {"ref": 8}, "audioSource_": {"ref": 7},
            "shootClip": [{"asset": "Sounds/gunshot"}], "bullectImpact": [{"ref": 30}],
            "bloodImage": [{"ref": 31}]}},
        {"type": "LevelManager_RedLight_Run", "fields": {"canvasManagaer_RedLight": {"ref": 11},
            "player": {"ref": 3}}}]},
    {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}}, {"type": "RectTransform"}],
     "children": [
        {"name": "HUD", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "CanvasManagaer_RedLight", "id": 11, "fields": {"counterTime": {"ref": 13},
                "guide": {"ref": 14}, "redgreenlight": [{"ref": 15}, {"ref": 16}],
                "levelCompleted": {"ref": 17}, "levelFailed": {"ref": 18}}}],
         "children": [
            {"name": "Countdown", "components": [{"type": "RectTransform"},
                {"type": "Text", "id": 13, "fields": {"text": "--:--"}}]},
            {"name": "Guide", "id": 14, "active": false},
            {"name": "Green Light", "id": 15},
            {"name": "Red Light", "id": 16, "active": false},
            {"name": "Joystick", "id": 12, "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                    "pivot": [0, 0], "anchoredPosition": [0, 0], "sizeDelta": [300, 300]}},
                {"type": "Image"}, {"type": "Joystick"}]}]},
        {"name": "Tap To Start", "components": [{"type": "GuideRedLight"}]},
        {"name": "Level Completed", "id": 17, "active": false},
        {"name": "Level Failed", "active": false, "components": [{"type": "LevelFailed", "id": 18}]}]}
]})";

// Both transitions start from AnyState, so a trigger changes the pose whatever the player was
// doing. Tests compare the state names "Dance" and "Dead" as text, so renaming a state here breaks
// them. No transition leads back to Locomotion.
constexpr const char* kPlayerController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "InputMagnitude", "type": "Float"}, {"name": "IsSneakyWalk", "type": "Bool"},
        {"name": "SillyDancing", "type": "Trigger"}, {"name": "Death", "type": "Trigger"}],
    "states": [{"name": "Locomotion"}, {"name": "Dance"}, {"name": "Dead"}],
    "transitions": [
        {"from": "AnyState", "to": "Dance", "conditions": [{"parameter": "SillyDancing"}]},
        {"from": "AnyState", "to": "Dead", "conditions": [{"parameter": "Death"}]}]}})";

// The trigger and state names differ in places: Walk leads to Run, and Death leads to Dead, the
// name that Dead() looks for. AngryIdle is declared but has no transition, so firing it leaves the
// current pose as it is.
constexpr const char* kRunnerController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"},
        {"name": "AngryIdle", "type": "Trigger"}, {"name": "Death", "type": "Trigger"},
        {"name": "Dance", "type": "Trigger"}, {"name": "RunMagnitude", "type": "Float"}],
    "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Dead"}, {"name": "Dance"}],
    "transitions": [
        {"from": "AnyState", "to": "Run", "conditions": [{"parameter": "Walk"}]},
        {"from": "AnyState", "to": "Idle", "conditions": [{"parameter": "Idle"}]},
        {"from": "AnyState", "to": "Dead", "conditions": [{"parameter": "Death"}]},
        {"from": "AnyState", "to": "Dance", "conditions": [{"parameter": "Dance"}]}]}})";

// Neither pose at first, so each notification shows.
constexpr const char* kDollController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "GreenLight", "type": "Trigger"}, {"name": "RedLight", "type": "Trigger"}],
    "states": [{"name": "Standing"}, {"name": "Watching"}, {"name": "Singing"}],
    "transitions": [
        {"from": "AnyState", "to": "Singing", "conditions": [{"parameter": "GreenLight"}]},
        {"from": "AnyState", "to": "Watching", "conditions": [{"parameter": "RedLight"}]}]}})";

// Test files use this under an alias such as TimeOut, which gives their suite its own name, or
// derive from it to add a parameter. GoogleTest builds a new fixture for each test, so no engine,
// folder or runner carries over from one to the next.
class Race : public ::testing::Test {
protected:
    // The order matters: the files are written before the engine starts on their folder, and the
    // Instance() calls come after the load that creates those components. A failed ASSERT here
    // makes GoogleTest skip the test body, so tests can use the pointers without checking them.
    void SetUp() override {
        RegisterGameTypes();
        // The loop variable is a std::string rather than a char pointer so that "Sounds/" + sound
        // joins text. It yields "Sounds/doll_song" and "Sounds/gunshot", the asset names that
        // kScene refers to.
        for (const std::string sound : {"doll_song", "gunshot"}) {
            testing_support::AddGameSound(assets, sound, "Sounds/" + sound);
        }
        // Only one scene is listed, so index 0 in the LoadScene call below is Race.
        assets.Write("build.json", R"({"scenes": ["Race"]})");
        assets.Write("scenes/Race.json", kScene);
        assets.Write("resources/Player.json", kPlayerController);
        assets.Write("resources/Runner.json", kRunnerController);
        assets.Write("resources/Doll.json", kDollController);

        // The fixed seed makes the engine's random draws repeat from run to run.
        engine.emplace(engine::EngineOptions{.assetsFolder = assets.path(), .seed = 1});
        ASSERT_TRUE(testing_support::LoadScene(*engine, 0, kFrame));
        lights = RLightGLight_Handler::Instance();
        race = LevelManager_RedLight_Run::Instance();
        player = race->player.get();
        song = lights->audioSource_.get();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(song, nullptr);
        // SongLength() reads through the clip, so a song that failed to load has to stop the test
        // here.
        ASSERT_NE(song->clip.get(), nullptr);
        player->gameObject().AddComponent<PlayerConfig>();
        // This holder is given no templates, so it spawns nobody itself and AddRunners decides who
        // is in the race.
        lights->aiHolder = &engine->CreateGameObject("Runners").AddComponent<AiHolder>();
        AddGuards();
    }

    // --- Time and input ---

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Step(kFrame);
        }
    }
    // Rounds to the nearest whole frame. Seconds(4.9) is 313.6 frames and steps 314, then
    // Seconds(0.2) is 12.8 and steps 13. Together that makes 327 frames, about 5.11 s, so the pair
    // brackets an event due at five seconds, or frame 320.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Steps a frame at a time until the condition holds; false when it did not within `seconds`.
    bool StepUntil(const std::function<bool()>& condition, double seconds) {
        // The frame count is cut down to a whole number; 2.0 s allows 128 steps. The condition is
        // tested before each step, so one that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (condition()) {
                return true;
            }
            engine->Step(kFrame);
        }
        // Without this last check, a condition met by the final step would be reported as a
        // failure.
        return condition();
    }
    // The state is read only between frames, so one that is entered and left within a single step
    // goes unseen. The limit is game time, not real time: 30 seconds is 1920 frames.
    bool StepUntilState(GameState state, double seconds = 30.0) {
        return StepUntil([this, state] { return race->gameState == state; }, seconds);
    }

    engine::InputSystem& input() { return engine->System<engine::InputSystem>(); }

    // A tap away from the joystick, as a player starts the race; the press lands in the first
    // of the two frames.
    void Tap() {
        // In the canvas's reference units the joystick covers 0 to 300 on both axes, so this point
        // lies well outside it.
        input().PressPointer({500, 900});
        Frames(1);
        input().ReleasePointer();
        Frames(1);
    }

    // A thumb down on the stick's centre, then pushed up by `deflection` of its range.
    void HoldStick(float deflection) {
        // The stick is 300 wide and high with its corner at the origin, which puts its centre at
        // (150, 150). The press gets a frame of its own so that it lands at the centre before the
        // pointer moves.
        input().PressPointer({150, 150});
        Frames(1);
        // A deflection of 1 reaches (150, 300), the top edge, and 0.5 reaches (150, 225). No frame
        // is stepped after the move, so the caller has to step for it to count, and the pointer
        // stays down until it is released.
        input().MovePointer({150, 150 + deflection * 150});
    }

    // --- The scene ---

    engine::GameObject& Object(const char* path) const {
        // Throwing lets the method return a reference that is never null; GoogleTest reports the
        // exception as a failure of the running test, with the path in its message.
        engine::GameObject* found = engine->Find(path);
        if (found == nullptr) {
            throw std::runtime_error(std::string("no active object ") + path);
        }
        return *found;
    }
    const CanvasManagaer_RedLight& screens() const { return *race->canvasManagaer_RedLight; }
    // These queries read the object's own active flag and take no account of its parents.
    bool GreenShown() const { return screens().redgreenlight[0]->activeSelf(); }
    bool RedShown() const { return screens().redgreenlight[1]->activeSelf(); }
    const std::string& Countdown() const { return screens().counterTime->text; }
    bool CompletedShown() const { return screens().levelCompleted->activeSelf(); }
    // levelFailed refers to the LevelFailed component, while levelCompleted is the object itself,
    // hence the extra step to the game object.
    bool FailedShown() const { return screens().levelFailed->gameObject().activeSelf(); }
    float SongLength() const { return song->clip->length(); }
    std::string DollPose() const {
        return Object("Doll").GetComponent<engine::Animator>()->currentStateName();
    }

    // Runners in a row behind the player, running up the field, in list order.
    std::vector<MoveAi*> AddRunners(int count) {
        AiHolder& holder = Holder();
        // One controller asset is loaded and shared by all runners of the call.
        auto* controller = engine->resources().LoadAsset<engine::AnimatorController>("Runner");
        std::vector<MoveAi*> added;
        for (int i = 0; i < count; ++i) {
            // Name and x both come from the list's current size, so a second call carries on where
            // the first stopped. Five runners stand at x = -8, -6, -4, -2 and 0. Add runners
            // before removing any, or a name and place will be handed out twice.
            engine::GameObject& body = engine->CreateGameObject(
                "Runner " + std::to_string(holder.aiCharacters.size()), &holder.transform());
            const float x = -8.0F + 2.0F * static_cast<float>(holder.aiCharacters.size());
            body.transform().SetPosition({x, 0.0F, -3.0F});
            // Set up before it wakes, as a copy of a template would be.
            body.SetActive(false);
            auto& animation = body.AddComponent<engine::Animator>();
            animation.controller = controller;
            auto& runner = body.AddComponent<MoveAi>();
            runner.animator = &animation;
            runner.movementSpeed = 1.5F;
            // The target keeps the runner's own x, so each one runs straight ahead and their paths
            // do not cross.
            runner.target = {x, 0.0F, 30.0F};
            body.SetActive(true);
            // Joining the list is what puts a runner in play, since the holder passes state
            // changes on to its list. The returned pointers are separate from it, so a test can
            // still look at a runner that has left the list.
            holder.aiCharacters.emplace_back(&runner);
            added.push_back(&runner);
        }
        return added;
    }

    static bool Dead(const MoveAi& runner) { return runner.animator->currentStateName() == "Dead"; }

    // Being in play and being dead are separate matters: this searches the holder's list by
    // address, while Dead() reads the animator's state. A runner past the finish is neither in
    // play nor dead.
    bool InPlay(const MoveAi& runner) const {
        for (const engine::Ref<MoveAi>& each : Holder().aiCharacters) {
            if (each.get() == &runner) {
                return true;
            }
        }
        return false;
    }

    AiHolder& Holder() const { return *lights->aiHolder; }

    // The beam kept for shots at the player.
    const engine::LineRenderer& PlayerBeam() const {
        return *lights->shootingHolder_->shootingPoints.back();
    }

    // Members are destroyed in reverse order, so the engine goes before the folder it loads from.
    // Keep assets declared first.
    testing_support::TempFolder assets;
    // Optional because the engine can be built only after SetUp has written the files.
    std::optional<engine::Engine> engine;
    // These four point at components that belong to the engine's scene; the fixture does not own
    // them.
    RLightGLight_Handler* lights = nullptr;
    LevelManager_RedLight_Run* race = nullptr;
    PlayerCharacter* player = nullptr;
    engine::AudioSource* song = nullptr;

private:
    // Three beams for runners and the last one for the player.
    void AddGuards() {
        engine::GameObject& guards = engine->CreateGameObject("Guards");
        auto& shooter = guards.AddComponent<ShootingHolder>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& muzzle =
                engine->CreateGameObject("Muzzle " + std::to_string(i), &guards.transform());
            // The four muzzles stand at x = -6, -2, 2 and 6, near the doll's end of the field.
            muzzle.transform().SetPosition({-6.0F + 4.0F * static_cast<float>(i), 1.6F, 38.0F});
            auto& beam = muzzle.AddComponent<engine::LineRenderer>();
            // Beams start switched off, so an enabled one shows that a shot was fired.
            beam.SetEnabled(false);
            // The order of this list counts: PlayerBeam() takes the last entry, the muzzle at x =
            // 6.
            shooter.shootingPoints.emplace_back(&beam);
        }
        lights->shootingHolder_ = &shooter;
    }
};

}  // namespace race_test
