/*
 * Drives the pointer through a small scene and checks which pieces hear about it. The fixture
 * writes the scene into a temporary folder, starts an engine on it and loads the scene before each
 * test. A test then places the pointer at a screen point, steps the engine so that the input takes
 * effect, and reads the events each piece has recorded.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/picking/PointerPicker.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/view/Camera.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace picking_test {

// Writes down the pointer events its object receives.
class Piece : public engine::Behaviour {
public:
    // Kept in order of arrival and never cleared, so comparing the whole list also catches an
    // extra or repeated event.
    std::vector<std::string> events;
    void OnPointerEnter() override { events.emplace_back("enter"); }
    void OnPointerExit() override { events.emplace_back("exit"); }
    void OnPointerDown() override { events.emplace_back("down"); }
    void OnPointerUp() override { events.emplace_back("up"); }
};

}  // namespace picking_test

namespace {

using picking_test::Piece;

constexpr double kFrame = 1.0 / 60.0;

// A camera looking down +Z at two trigger pieces side by side, and a UI button over the left
// third of the screen's bottom.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]},
    {"name": "Left", "position": [-2, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "picking_test.Piece"}]},
    {"name": "Right", "position": [2, 0, 0], "components": [
        {"type": "BoxCollider"}, {"type": "picking_test.Piece"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [720, 1280]}},
        {"type": "RectTransform"}], "children": [
        {"name": "Button", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                "pivot": [0, 0], "sizeDelta": [240, 200]}},
            {"type": "Image"}, {"type": "Button"}]}]}
]})";

class Picking : public ::testing::Test {
protected:
    // Returns true only so that it can initialise a member, which lets it run between the creation
    // of the folder and that of the engine.
    bool WriteAssets() const {
        engine::RegisterEngineTypes();
        engine::RegisterType<Piece>();
        assets.Write("build.json", R"({"scenes": ["Table"]})");
        assets.Write("scenes/Table.json", kScene);
        return true;
    }

    void SetUp() override { testing_support::LoadScene(engine, 0, kFrame); }

    // Throws when the object or its Piece is absent, so a broken scene ends the test with an error
    // instead of a null dereference.
    Piece& PieceOn(std::string_view name) {
        Piece* piece =
            engine.Find(name) != nullptr ? engine.Find(name)->GetComponent<Piece>() : nullptr;
        if (piece == nullptr) {
            throw std::runtime_error("no piece");
        }
        return *piece;
    }

    // The screen point over a world point.
    engine::Vector2 Over(engine::Vector3 world) {
        // Needs the scene's main camera, so call it only once SetUp has loaded the scene.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::InputSystem& input() { return engine.System<engine::InputSystem>(); }

    testing_support::TempFolder assets;
    // Members are initialised in the order they are declared: the folder, then the files and
    // types, then the engine that reads them. Moving this line below the engine would start it on
    // an empty folder.
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(Picking, ThePointerEntersLeavesAndPressesPiecesUnderIt) {
    input().MovePointer(Over({-2, 0, 0}));
    engine.Step(kFrame);
    EXPECT_EQ(PieceOn("Left").events, std::vector<std::string>{"enter"}) << "triggers are hit too";

    input().PressPointer(Over({-2, 0, 0}));
    engine.Step(kFrame);
    // The button is still held while the pointer crosses over. Left therefore gets its exit first
    // and then the up, because it took the press, while Right is merely entered.
    input().MovePointer(Over({2, 0, 0}));
    engine.Step(kFrame);
    input().ReleasePointer();
    engine.Step(kFrame);
    EXPECT_EQ(PieceOn("Left").events, (std::vector<std::string>{"enter", "down", "exit", "up"}));
    EXPECT_EQ(PieceOn("Right").events, std::vector<std::string>{"enter"});
    EXPECT_EQ(engine.System<engine::PointerPicker>().hovered(),
              engine.Find("Right")->GetComponent<engine::Collider>());
}

TEST_F(Picking, TheUiComesFirst) {
    // The left piece right behind the button at the bottom left of the screen.
    const engine::Vector3 behind = engine::Camera::main()->ScreenToWorldPoint({100, 80, 10});
    engine.Find("Left")->transform().SetPosition(behind);
    input().PressPointer({100, 80});
    engine.Step(kFrame);
    input().ReleasePointer();
    engine.Step(kFrame);
    // Empty means no enter either: the button hides the piece from hovering as well as from the
    // press.
    EXPECT_TRUE(PieceOn("Left").events.empty());
}

}  // namespace
