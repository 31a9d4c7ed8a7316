/*
 * Builds a complete street in a temporary folder, loads it into an engine and gives tests the
 * means to move the player, pass time and look up components. A test constructs Street with the
 * text of its extra objects, which writes the files and creates the engine, and must call Load
 * before using anything else. After that, PlacePlayer and Seconds advance the engine, while State
 * and Get read the results.
 */
#pragma once

// A street to watch the player in: a floor, the player (layer 8) far off at (0, 0, -20), the
// street's managers in their playing state, a HUD with the heat bar, and whatever watchers and
// walls (layer 9) a test adds to the scene.

#include <stdexcept>
#include <string>

#include "app/GameTypes.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/GameManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/levels/common/PlayerController.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace street_scene {

constexpr double kFrame = 1.0 / 60.0;
// As plain numbers these masks are 256 and 512, the values that the scene text has to use, since
// JSON cannot refer to the constants.
constexpr int kPlayerMask = 1 << 8;
constexpr int kWallMask = 1 << 9;

// The extra text goes in behind the last object and before the closing bracket, so it must be
// empty or begin with a comma. The ids 1, 2, 5 to 7 and 10 to 13 are in use here, so added objects
// need others.
inline std::string Scene(const std::string& extraObjects) {
    return std::string(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [80, 1, 80]}}]},
    {"name": "Player", "id": 1, "tag": "Player", "layer": 8, "position": [0, 0, -20], "components": [
        {"type": "Rigidbody", "fields": {"constraints": 112}},
        {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2}},
        {"type": "Animator", "fields": {"controller": {"asset": "Player"}}},
        {"type": "PlayerCharacter", "fields": {"joystick": {"ref": 2}}}]},
    {"name": "Managers", "id": 5, "components": [
        {"type": "GameManager", "fields": {"playerAnimator": {"ref": 1}, "LM": {"ref": 5},
            "policeManager": {"ref": 6}}},
        {"type": "LevelManager", "fields": {"targets": [{"ref": 7}]}},
        {"type": "CanvasManager", "fields": {"levelProgress": {"ref": 10}}}]},
    {"name": "Police", "id": 6, "active": false},
    {"name": "Exit", "id": 7, "active": false},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}},
        {"type": "RectTransform"}], "children": [
        {"name": "Joystick", "id": 2, "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Joystick"}]},
        {"name": "Heat", "id": 10, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
            {"type": "LevelProgress", "fields": {"progressBar": {"ref": 11}, "canvasGroup": {"ref": 10},
                "heatBar": {"ref": 12}, "policeBar": {"ref": 13}}}], "children": [
            {"name": "Bar", "id": 11, "components": [{"type": "RectTransform"},
                {"type": "Image", "fields": {"type": 1, "fillAmount": 0}}]},
            {"name": "Heat Bar", "id": 12},
            {"name": "Police Bar", "id": 13, "active": false}]}]})") +
           extraObjects + "]}";
}

constexpr const char* kController = player_test::kPlayerController;

// A wall of obstacles: a box of the given centre and size on the wall layer.
inline std::string Wall(const std::string& centre, const std::string& size) {
    // Centre and size are JSON arrays in text form, such as "[2, 1, 3]". The leading comma lets a
    // wall follow directly after other extra objects.
    return R"(, {"name": "Wall", "layer": 9, "position": )" + centre +
           R"(, "components": [{"type": "BoxCollider", "fields": {"size": )" + size + "}}]}";
}

// The members are split over two access sections because their order is also their order of
// construction, and the engine must come after the files it reads.
class Street {
public:
    explicit Street(const std::string& extraObjects) : scene_(extraObjects) {}

    void Load() {
        testing_support::LoadScene(engine, 0, kFrame);
        player = engine.Find("Player")->GetComponent<PlayerCharacter>();
        // Stops the test at once with a clear message, since State and PlacePlayer use these two
        // pointers unchecked.
        if (player == nullptr || GameManager::GM == nullptr) {
            throw std::runtime_error("the street did not load");
        }
        // Twelve frames let the components start and the player settle on the floor before a test
        // measures anything.
        Seconds(0.2);
    }

    void Seconds(double seconds) {
        // Rounds to whole frames, so Seconds(kFrame) is exactly one step, as the tests that sample
        // an angle frame by frame need.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    void PlacePlayer(engine::Vector3 position) {
        player->transform().SetPosition(position);
        // Stops the body as well, so that speed from before the move does not carry the player
        // away from its new place.
        player->body->SetVelocity(engine::Vector3::zero());
        // One frame lets physics and the watchers take in the new position, so triggers have fired
        // by the time this returns. Tests that count time have this frame behind them already.
        engine.Step(kFrame);
    }

    GameManager::GameState State() const { return GameManager::GM->gameState; }

    // Throws if either the object or the component is missing, so the result can be used without a
    // check. The name may be a path such as "Canvas/Heat/Bar".
    template <class T>
    T& Get(const char* objectName) {
        engine::GameObject* object = engine.Find(objectName);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::runtime_error(std::string("no component on ") + objectName);
        }
        return *component;
    }

private:
    // Called from the initialiser of written_, which is why it returns a value. It needs scene_
    // and assets_ to be ready, so both are declared above that member.
    bool Write() const {
        RegisterGameTypes();
        assets_.Write("build.json", R"({"scenes": ["Street"]})");
        assets_.Write("scenes/Street.json", Scene(scene_));
        assets_.Write("resources/Player.json", kController);
        // The material is pure green, the starting colour against which the view cone's reddening
        // is measured.
        assets_.Write("resources/ConeColour.json",
                      R"({"asset": "Material", "fields": {"color": [0, 1, 0, 1]}})");
        return true;
    }

    std::string scene_;
    testing_support::TempFolder assets_;
    bool written_ = Write();

public:
    engine::Engine engine{{.assetsFolder = assets_.path()}};
    // Set by Load and owned by the scene.
    PlayerCharacter* player = nullptr;
};

}  // namespace street_scene
