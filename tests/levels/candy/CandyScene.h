/*
 * Builds a playable candy level from generated JSON and drives it in fixed steps. Each ModelShape
 * becomes a model file, and its name also goes into the scene's candy list, so the two must agree.
 * Objects and components find one another through numeric ids written into the JSON. The scene
 * object writes all files before it creates the engine. A test then calls Load, TapToStart and the
 * pointer helpers, in that order, since each relies on what the one before has brought up.
 */
#pragma once

// A small candy level written into a temp assets folder: a camera looking at the candy, the
// level's managers and screens, a pool of break effects, and candy models whose pieces stand
// in a wall facing the camera (outer pieces in a grid, the inner ones in a column beside it).
// The player is driven through the engine's pointer input.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "levels/candy/Candy.h"
#include "levels/candy/CandyGuide.h"
#include "levels/candy/CandyTypes.h"
#include "levels/candy/GameManager.h"
#include "levels/candy/LevelManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/view/Camera.h"
#include "tests/support/GameSound.h"
#include "tests/support/SceneJson.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace candy_testing {

using nlohmann::json;
namespace sj = testing_support::scene_json;

// Each step advances the engine by this same amount, so a given count of frames means the same
// game time on every machine.
constexpr double kFrame = 1.0 / 60.0;

// The size of one generated model: columns times rows outer pieces, plus the inner ones. The
// defaults give two outer pieces and one inner. The name serves as both the model's file name and
// its object name.
struct ModelShape {
    std::string name;
    int columns = 2;
    int rows = 1;
    int inner = 1;
};

// A cube of side 1 around the origin. The loops change z fastest and x slowest, so a corner's
// index is 4x + 2y + z, counting each low side as 0 and each high side as 1. Corner 5, for
// example, is (0.5, -0.5, 0.5).
inline json CellMesh() {
    json corners = json::array();
    for (float x : {-0.5F, 0.5F}) {
        for (float y : {-0.5F, 0.5F}) {
            for (float z : {-0.5F, 0.5F}) {
                corners.push_back({x, y, z});
            }
        }
    }
    // Two triangles for each of the six sides; the first six indices, for instance, cover the side
    // at x = -0.5. The numbers depend on the corner order above, so changing the loops means
    // rewriting this list.
    const json triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return {{"asset", "Mesh"}, {"fields", {{"vertices", corners}, {"triangles", triangles}}}};
}

// The model's animation: "Again" is reached only by a second "Complete".
inline json ModelAnimator() {
    auto onTrigger = [](const char* from, const char* to, const char* trigger) {
        return json{{"from", from}, {"to", to}, {"conditions", {{{"parameter", trigger}}}}};
    };
    return {
        {"asset", "AnimatorController"},
        {"fields",
         {{"parameters",
           {{{"name", "Start"}, {"type", "Trigger"}}, {{"name", "Complete"}, {"type", "Trigger"}}}},
          {"states",
           {{{"name", "Waiting"}}, {{"name", "Playing"}}, {{"name", "Done"}}, {{"name", "Again"}}}},
          {"transitions",
           {onTrigger("Waiting", "Playing", "Start"), onTrigger("Playing", "Done", "Complete"),
            onTrigger("Done", "Again", "Complete")}}}}};
}

// Takes three ids from the shared counter, for the body, the collider and the patch, so that the
// patch can refer to its neighbours and no two pieces in a model clash. Starting at 10, the first
// piece uses 10, 11 and 12 and leaves 13 for the next. The reference to 1 is the Candy component
// that Model() adds.
inline json Piece(int& nextId, engine::Vector3 position, CandyPatch::Type type) {
    const int body = nextId++;
    const int collider = nextId++;
    const int patch = nextId++;
    json piece = sj::Object(
        "Piece", 0, position,
        {sj::Component("MeshFilter", {{"primitive", "Cube"}}), sj::Component("MeshRenderer"),
         sj::Component("Rigidbody", {{"mass", 0.05}}, body),
         sj::Component("MeshCollider", {{"sharedMesh", sj::Asset("Candy/Cell")}, {"convex", true}},
                       collider),
         sj::Component("CandyPatch",
                       {{"rb", sj::Ref(body)},
                        {"collider_", sj::Ref(collider)},
                        {"candy", sj::Ref(1)},
                        {"type", static_cast<int>(type)}},
                       patch)});
    // Pieces stand one unit apart, so a size of 0.9 leaves a gap of 0.1 and neighbours do not
    // start in contact.
    piece["scale"] = {0.9, 0.9, 0.9};
    // A note for Model(), which needs the id for its path list and erases the key before the piece
    // goes into the file.
    piece["patchId"] = patch;
    return piece;
}

// Outer pieces one unit apart, row 0 at the bottom; inner pieces in a column at x = 5.5.
inline json Model(const ModelShape& shape) {
    // Starts above ids 1 to 4, which the model's own components and its two groups take below.
    int nextId = 10;
    json outer = json::array();
    json inner = json::array();
    json outerPath = json::array();
    json innerPath = json::array();
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            // Centres the columns on x = 0: two columns stand at -0.5 and 0.5, three at -1, 0 and
            // 1.
            const float x = static_cast<float>(column) - static_cast<float>(shape.columns - 1) / 2;
            json piece =
                Piece(nextId, {x, static_cast<float>(row) - 2.0F, 0}, CandyPatch::Type::Outer);
            // The path is filled row by row, so piece i stands in row i / columns. With three
            // columns, index 4 is the middle piece of the second row.
            outerPath.push_back(sj::Ref(piece["patchId"].get<int>()));
            piece.erase("patchId");
            outer.push_back(std::move(piece));
        }
    }
    // Inner pieces rise from y = -2 in steps of 1.5. Their left side is at x = 5.05, and a grid of
    // ten columns ends at 4.95, so an eleventh column would run into them.
    for (int i = 0; i < shape.inner; ++i) {
        json piece =
            Piece(nextId, {5.5F, static_cast<float>(i) * 1.5F - 2.0F, 0}, CandyPatch::Type::Inner);
        innerPath.push_back(sj::Ref(piece["patchId"].get<int>()));
        piece.erase("patchId");
        inner.push_back(std::move(piece));
    }
    // Ids 1 and 2 are fixed because others point at them: every piece refers to the Candy as 1,
    // and the Candy refers to its Animator as 2.
    return sj::Object(
        shape.name, 0, {0, 0, 0},
        {sj::Component("Candy",
                       {{"outerPath", outerPath},
                        {"innerPath", innerPath},
                        {"audioClips", {sj::Asset("Candy/Crack")}},
                        {"anim", sj::Ref(2)}},
                       1),
         sj::Component("Animator", {{"controller", sj::Asset("Candy/ModelAnimator")}}, 2)},
        {sj::Object("Outer", 3, {0, 0, 0}, json::array(), outer),
         sj::Object("Inner", 4, {0, 0, 0}, json::array(), inner)});
}

// Works on its own copy of the object, so the caller's JSON is unchanged unless the result is
// assigned back.
inline json Hidden(json object) {
    object["active"] = false;
    return object;
}

// The candy list keeps the order of `models`, so a model's position in the vector is its position
// in the level.
inline json LevelScene(const std::vector<ModelShape>& models, int effects) {
    json candyName = json::array();
    for (const ModelShape& model : models) {
        candyName.push_back("Candy/" + model.name);
    }
    json camera = sj::Object("Main Camera", 0, {0, 0, -12}, {sj::Component("Camera")});
    // ScreenPoint() asks for the main camera, which is found by this tag.
    camera["tag"] = "MainCamera";
    json pool = json::array();
    json poolRefs = json::array();
    // Effects take ids from 100 upward, ten of them using 100 to 109, clear of the managers and
    // screens at 10 to 23.
    for (int i = 0; i < effects; ++i) {
        pool.push_back(Hidden(sj::Object("Crumbs", 100 + i, {0, 0, 0})));
        poolRefs.push_back(sj::Ref(100 + i));
    }
    // References 20, 21 and 22 name whole objects, while 23 names the LevelFailed component on its
    // object, as does 11 for the level manager. Moving an id between object and component changes
    // what the field receives.
    return {{"objects",
             {camera,
              sj::Object("Game Manager", 0, {0, 0, 0},
                         {sj::Component("Candy_.GameManager", {{"levelManager", sj::Ref(11)}}, 10),
                          sj::Component("Candy_.LevelManager",
                                        {{"candyName", candyName}, {"confetti", sj::Ref(20)}}, 11),
                          sj::Component("Candy_.CanvasManager",
                                        {{"startScreen", sj::Ref(21)},
                                         {"levelCompleted", sj::Ref(22)},
                                         {"levelFailed", sj::Ref(23)}},
                                        12)}),
              Hidden(sj::Object("Confetti", 20, {0, 4, 0})),
              Hidden(sj::Object("Start Screen", 21, {0, 0, 0}, {sj::Component("CandyGuide")})),
              Hidden(sj::Object("Level Completed", 22, {0, 0, 0}, {sj::Component("LevelEnd")})),
              Hidden(sj::Object("Level Failed", 0, {0, 0, 0},
                                {sj::Component("LevelFailed", json::object(), 23)})),
              sj::Object("Crumb Pool", 0, {0, 0, 0},
                         {sj::Component("CandyParticles",
                                        {{"quantity", effects}, {"candyParticle", poolRefs}})},
                         pool)}}};
}

class CandyScene {
public:
    // Types are registered and all files written before the engine is created at the end, so
    // whatever it reads from the folder is already there.
    explicit CandyScene(std::vector<ModelShape> models, int effects = 10) {
        RegisterGameTypes();
        RegisterCandyTypes();
        assets_.Write("build.json", R"({"scenes": ["Candy"]})");
        assets_.Write("scenes/Candy.json", LevelScene(models, effects).dump());
        assets_.Write("resources/Candy/Cell.json", CellMesh().dump());
        assets_.Write("resources/Candy/ModelAnimator.json", ModelAnimator().dump());
        for (const ModelShape& model : models) {
            assets_.Write("resources/Candy/" + model.name + ".json", Model(model).dump());
        }
        testing_support::AddGameSound(assets_, "candy_crack", "Candy/Crack");
        engine_.emplace(engine::EngineOptions{.assetsFolder = assets_.path()});
    }

    engine::Engine& engine() { return *engine_; }

    // Loads the level and lets its managers start: the model is made and the start screen up.
    void Load() {
        // Scene 0 is the single entry in build.json. If loading fails, the assertion returns
        // before the extra frames are run.
        ASSERT_TRUE(testing_support::LoadScene(*engine_, 0, kFrame));
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Step(kFrame);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.5 seconds gives 30. Without it, a quotient just
    // under a whole number would lose a frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Steps until the scene has been loaded again and its managers have started.
    void WaitForReload() {
        // A reload shows as a different manager address. The wait stops after 600 frames, ten
        // seconds of game time, without reporting anything, so the caller's own checks must show
        // that the level came back.
        const auto before = level();
        for (int i = 0; i < 600 && level() == before; ++i) {
            engine_->Step(kFrame);
        }
        Frames(2);
    }

    // Looked up on each call instead of being stored, so the helpers built on it keep working
    // after a reload. References they handed out earlier belong to the old level.
    Candy_::GameManager* level() { return engine_->FindObjectOfType<Candy_::GameManager>(); }
    GameState state() { return level()->gameState; }
    Candy& candy() { return *level()->levelManager->candy; }
    // at() throws for an index past the end, which stops a test that asks for more pieces than its
    // ModelShape has.
    CandyPatch& Outer(std::size_t index) { return *candy().outerPath.at(index); }
    CandyPatch& Inner(std::size_t index) { return *candy().innerPath.at(index); }
    bool Shown(std::string_view name) { return engine_->Find(name) != nullptr; }

    void TapToStart() {
        // Calls the guide directly instead of pressing the screen. The guide sits on the start
        // screen, which is saved switched off, so Load() must have brought it up first.
        engine_->FindObjectOfType<CandyGuide>()->TaptoStart();
        // The entry action runs a frame later, and the animator takes its trigger the next.
        Frames(2);
    }

    // Pointer input, a frame per event.
    void Press(const engine::Transform& over) {
        input().PressPointer(ScreenPoint(over));
        Frames(1);
    }
    void MoveTo(const engine::Transform& over) {
        input().MovePointer(ScreenPoint(over));
        Frames(1);
    }
    void Release() {
        input().ReleasePointer();
        Frames(1);
    }
    // A held finger dragged over the pieces, in order, then lifted.
    void Slide(const std::vector<engine::Transform*>& pieces) {
        // The list must hold at least one piece. One piece makes a plain tap of two frames; three
        // take four frames: the press, two moves and the lift.
        Press(*pieces.front());
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            MoveTo(*pieces[i]);
        }
        Release();
    }
    // The first `count` outer pieces, bottom row first, so loose pieces fall clear of the rest.
    std::vector<engine::Transform*> OuterPieces(std::size_t count) {
        // The pointers lead into the loaded scene and must not be kept across a reload. A count
        // above the number of outer pieces throws in Outer().
        std::vector<engine::Transform*> pieces;
        for (std::size_t i = 0; i < count; ++i) {
            pieces.push_back(&Outer(i).transform());
        }
        return pieces;
    }

private:
    engine::InputSystem& input() { return engine_->System<engine::InputSystem>(); }
    static engine::Vector2 ScreenPoint(const engine::Transform& over) {
        // The projected point's depth is dropped, as the pointer takes just x and y.
        const engine::Vector3 point = engine::Camera::main()->WorldToScreenPoint(over.position());
        return {point.x, point.y};
    }

    // Declared before the engine so that it is destroyed after it: the folder outlasts the engine
    // reading from it. The engine is optional because it can be created only once the files exist.
    testing_support::TempFolder assets_;
    std::optional<engine::Engine> engine_;
};

}  // namespace candy_testing
