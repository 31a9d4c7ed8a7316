/*
 * Turns a set of options into scene and animator JSON, writes it to a temporary folder and runs an
 * engine on it, giving tests direct access to the race's parts. Small builder functions each
 * return one piece of the scene, and Scene joins them through numeric ids that references point
 * to. RaceScene writes the files while it is being constructed, which depends on the order of its
 * members. Load must then be called before the part pointers, Runner or Beam are used. After that
 * a test moves time on with Seconds or Frames.
 */
#pragma once

// A race to test the runners in, built from a scene file: the runners' holder (listed before the
// race's managers, as the level lists it), runner templates that play dead or fall limp, a
// finish line with end positions, guards with beams (the last one kept for the player), the
// impact and blood pools with one hidden entry each, and a numbered player. The holder spawns
// its runners when the scene loads; nobody starts the race.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/redlight/runners/ShootingHolder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/TextMesh.h"
#include "tests/support/GameSound.h"
#include "tests/support/SceneJson.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace race_scene {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStartZ = -2.0F;
constexpr float kFinishZ = 50.0F;
constexpr float kGuardZ = 30.0F;
// Shared by the scene and the tests: the blood entry is authored at this height, and a splat
// placed later is expected to keep it.
constexpr float kSplatHeight = 0.02F;
constexpr engine::Vector3 kPlayerStart{0.5F, 0.0F, -6.0F};
constexpr float kPlayerTitleHeight = 2.3F;

// Kept an aggregate so that a test can name just the fields it changes and leave the rest at their
// defaults.
struct Options {
    int aiCount = 4;
    int placements = 4;
    int endPositions = 8;
    // Beams for runners; one more is kept for the player.
    int runnerBeams = 3;
    // "Walker" plays dead when shot, "Faller" falls limp.
    std::vector<std::string> templates = {"Walker"};
    bool isBullectImpact = true;
    std::uint32_t seed = 1;
};

using namespace testing_support::scene_json;

// Placements lie 2 apart on one line, so runner aims never coincide: index 3 is (6, 0, -2).
inline engine::Vector3 Placement(int i) {
    return {2.0F * static_cast<float>(i), 0.0F, kStartZ};
}

// The default eight positions run from x = -5 to x = 9 along the finish line.
inline engine::Vector3 EndPosition(int i) {
    return {2.0F * static_cast<float>(i) - 5.0F, 0.0F, kFinishZ};
}

// Ids base (object), base + 1 (animator), base + 2 (label), base + 3 (shadow); a faller's
// capsule, body and bone are base + 4..7.
inline json Runner(const std::string& name, int base, bool falls) {
    // With base 20 the animator is 21, the label 22 and the shadow 23, and MoveAi is wired to
    // these through the same offsets. Changing an offset here means changing the matching Ref.
    json components = json::array(
        {Component("Animator", {{"controller", {{"asset", "RunnerAnimator"}}}}, base + 1),
         Component("MoveAi", {{"animator", Ref(base + 1)},
                              {"playerTitle", Ref(base + 2)},
                              {"shadow", Ref(base + 3)}}),
         Component("AiEnemy")});
    json children =
        json::array({Object("Title", 0, {0.0F, 2.3F, 0.0F},
                            json::array({Component("TextMesh", {{"text", ""}}, base + 2)})),
                     Object("Shadow", base + 3, {0.0F, 0.02F, 0.0F})});
    // The two ragdoll lists run in parallel: colliders base + 4 and base + 6 pair with bodies base
    // + 5 and base + 7, first the root and then the torso.
    if (falls) {
        components.push_back(Component(
            "CapsuleCollider", {{"isTrigger", true}, {"center", Vec({0, 0.9F, 0})}}, base + 4));
        // The root body starts kinematic and without gravity, so physics does not move the runner
        // while it is alive.
        components.push_back(
            Component("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}, base + 5));
        components.push_back(
            Component("Ragdoll", {{"regdollBones", json::array({Ref(base + 4), Ref(base + 6)})},
                                  {"rbOnBones", json::array({Ref(base + 5), Ref(base + 7)})},
                                  {"animator", Ref(base + 1)}}));
        children.push_back(
            Object("Torso", 0, {0.0F, 1.2F, 0.0F},
                   json::array({Component("SphereCollider", {{"radius", 0.3}}, base + 6),
                                Component("Rigidbody", {{"mass", 10.0}}, base + 7)})));
    }
    json runner = Object(name, base, {}, std::move(components), std::move(children));
    runner["tag"] = "AI";
    return runner;
}

// Beam ids start at 60 and the impact's particle system has id 80, so more than 20 beams would
// collide with it. Four beams stand at x = -6, -2, 2 and 6.
inline json Guards(int beams) {
    json children = json::array();
    json refs = json::array();
    for (int i = 0; i < beams; ++i) {
        const int id = 60 + i;
        // The references keep the guards' order, which makes the last guard's beam the last entry
        // in shootingPoints, the one kept for the player.
        refs.push_back(Ref(id));
        json beam = Component("LineRenderer", json::object(), id);
        // Beams begin switched off, so a drawn beam in a test means that a shot was fired.
        beam["enabled"] = false;
        // The beam sits on a muzzle child 1.6 above the guard, so a shot's start point can be
        // compared with the beam object's own position.
        children.push_back(
            Object("Guard " + std::to_string(i), 0,
                   {4.0F * static_cast<float>(i) - 6.0F, 0.0F, kGuardZ}, json::array(),
                   json::array({Object("Muzzle", 0, {0.0F, 1.6F, 0.0F}, json::array({beam}))})));
    }
    return Object("Guards", 0, {},
                  json::array({Component("ShootingHolder", {{"shootingPoints", refs}})}), children);
}

// Ids in use are 10 for the finish point, 20 to 23 for the walker, 30 to 37 for the faller, 60
// upwards for beams, 80 and 81 for impact and blood, and 91 for the player's label. New parts need
// numbers outside these.
inline json Scene(const Options& options) {
    json placements = json::array();
    for (int i = 0; i < options.placements; ++i) {
        placements.push_back(Vec(Placement(i)));
    }
    json ends = json::array();
    for (int i = 0; i < options.endPositions; ++i) {
        ends.push_back(Vec(EndPosition(i)));
    }
    json templateRefs = json::array();
    for (const std::string& name : options.templates) {
        // Anything other than "Walker" selects the faller, so a misspelt name is not reported.
        // Repeating a name repeats the reference.
        templateRefs.push_back(Ref(name == "Walker" ? 20 : 30));
    }
    json templates = Object("Runner Templates", 0, {}, json::array(),
                            json::array({Runner("Walker", 20, false), Runner("Faller", 30, true)}));
    // Both templates are written whatever the options say; the inactive parent keeps them out of
    // play, and the options decide which of them the holder refers to.
    templates["active"] = false;
    json impact = Object("Impact", 0, {0.0F, -10.0F, 0.0F},
                         json::array({Component("ParticleSystem",
                                                {{"duration", 0.2},
                                                 {"loop", false},
                                                 {"startLifetime", 0.3},
                                                 {"burstCount", 8},
                                                 {"emissionRate", 0}},
                                                80),
                                      Component("AnimationObject")}));
    // Starts hidden, which is what marks a pool entry as free to use; the blood entry below is
    // treated the same way.
    impact["active"] = false;
    json blood = Object("Blood", 81, {0.0F, kSplatHeight, 0.0F});
    blood["active"] = false;
    json player =
        Object("Player", 0, kPlayerStart,
               json::array({Component("PlayerConfig", {{"nameTitle", Ref(91)}})}),
               json::array({Object("Title", 0, {0.0F, kPlayerTitleHeight, 0.0F},
                                   json::array({Component("TextMesh", {{"text", "456"}}, 91)}))}));
    player["tag"] = "Player";

    // The number of runners goes to the race handler, while placements and templates go to the
    // holder. The beam count is raised by one here, so the option counts runner beams alone.
    return {
        {"objects",
         json::array(
             {Object("Runners", 0, {},
                     json::array({Component("AiHolder", {{"aiCharactersPlacements", placements},
                                                         {"templateAi", templateRefs}})})),
              templates,
              Object("Finish Line", 0, {0.0F, 0.0F, kFinishZ},
                     json::array({Component("FinishPoint", {{"endPositions", ends}}, 10)})),
              Guards(options.runnerBeams + 1),
              Object("Effects", 0, {}, json::array(), json::array({impact, blood})), player,
              Object("Race", 0, {},
                     json::array(
                         {Component("RLightGLight_Handler",
                                    {{"aiCount", options.aiCount},
                                     {"shootClip", json::array({{{"asset", "Gunshot"}}})},
                                     {"isBullectImpact", options.isBullectImpact},
                                     {"bullectImpact", json::array({Ref(80)})},
                                     {"bloodImage", json::array({Ref(81)})}}),
                          Component("LevelManager_RedLight_Run", {{"finishPoint", Ref(10)}})}))})}};
}

// The runner's animator as the level has it: a trigger per request, entered from any state.
inline json RunnerAnimator() {
    // RunMagnitude appears in no transition; it is there for MoveAi to write and for tests to
    // read.
    json parameters = json::array({{{"name", "RunMagnitude"}, {"type", "Float"}}});
    json transitions = json::array();
    // Each pair is a state and the trigger that enters it, and the two names differ: a Walk
    // request leads to "Running", a Death request to "Dying".
    const std::vector<std::pair<std::string, std::string>> states = {{"Running", "Walk"},
                                                                     {"Standing", "Idle"},
                                                                     {"Angry", "AngryIdle"},
                                                                     {"Dying", "Death"},
                                                                     {"Dancing", "Dance"}};
    // Standing is listed first and skipped in the loop, so it is not declared twice, yet it still
    // gets its Idle trigger and transition.
    json stateList = json::array({{{"name", "Standing"}}});
    for (const auto& [state, trigger] : states) {
        parameters.push_back({{"name", trigger}, {"type", "Trigger"}});
        if (state != "Standing") {
            stateList.push_back({{"name", state}});
        }
        transitions.push_back({{"from", "AnyState"},
                               {"to", state},
                               {"conditions", json::array({{{"parameter", trigger}}})}});
    }
    return {{"asset", "AnimatorController"},
            {"fields",
             {{"parameters", parameters}, {"states", stateList}, {"transitions", transitions}}}};
}

class RaceScene {
public:
    explicit RaceScene(Options options = {}) : options_(std::move(options)) {}

    // Throws instead of using a test assertion, so a broken scene ends the test before a null
    // pointer is used. Calling it also fills in the pointers that are null until then.
    void Load() {
        if (!testing_support::LoadScene(engine, 0, kFrame)) {
            throw std::runtime_error("the race scene did not load");
        }
        holder = engine.FindObjectOfType<AiHolder>();
        shooting = engine.FindObjectOfType<ShootingHolder>();
        race = engine.FindObjectOfType<RLightGLight_Handler>();
        player = engine.Find("Player");
        if (holder == nullptr || shooting == nullptr || race == nullptr || player == nullptr) {
            throw std::runtime_error("the race scene is missing a part");
        }
    }

    // Rounds to whole frames: 0.25 s is 15 steps, and the added 0.5 keeps a quotient just below 15
    // from losing one.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // Reads the holder's current list and throws when the index is out of range. Once a test has
    // cleared that list, runners can be reached only through pointers taken earlier.
    MoveAi& Runner(std::size_t index) const { return *holder->aiCharacters.at(index); }
    engine::LineRenderer& Beam(std::size_t index) const {
        return *shooting->shootingPoints.at(index);
    }
    // Shots aim at a fixed height of 1 above the runner's ground position, so a runner at (2, 0,
    // -2) is aimed at (2, 1, -2).
    static engine::Vector3 AimAt(const MoveAi& runner) {
        const engine::Vector3 at = runner.transform().position();
        return {at.x, 1.0F, at.z};
    }
    static engine::Animator& AnimatorOf(const MoveAi& runner) { return *runner.animator; }

private:
    // Returns true only so that a member initialiser can call it, which gets the files written
    // before the engine member is built.
    bool Write() const {
        RegisterGameTypes();
        assets_.Write("build.json", R"({"scenes": ["Race"]})");
        assets_.Write("scenes/Race.json", Scene(options_).dump());
        assets_.Write("resources/RunnerAnimator.json", RunnerAnimator().dump());
        testing_support::AddGameSound(assets_, "gunshot", "Gunshot");
        return true;
    }

    Options options_;
    testing_support::TempFolder assets_;
    // Must stay after the options and the folder, which Write uses, and before the engine, which
    // is given that folder. Members are initialised in declaration order, so moving this line
    // changes when the files appear.
    bool written_ = Write();

public:
    engine::Engine engine{{.assetsFolder = assets_.path(), .seed = options_.seed}};
    // These point into the engine's scene and own nothing.
    AiHolder* holder = nullptr;
    ShootingHolder* shooting = nullptr;
    RLightGLight_Handler* race = nullptr;
    engine::GameObject* player = nullptr;
};

}  // namespace race_scene
