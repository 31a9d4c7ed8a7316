/*
 * Builds a complete bridge scene as JSON, writes it with its assets to a temporary folder, loads
 * it in a real engine and hands tests pointers to the parts. The functions nest from the inside
 * out: lamps and panels go into rows, and rows into the scene, with numeric ids tying fields to
 * objects elsewhere in the tree. BridgeScene writes the files while it is being constructed,
 * before its engine member exists. Load must be called before the pointers or accessors are used,
 * and after that tests move time on with Seconds or engine.Step.
 */
#pragma once

// A glass bridge to test in, built from a scene file: the level's managers, a bridge of two
// authored rows (each with two panels and the lamps [lamp, lamp, empty slot, lamp]) and a rail
// that is not a row, a landing
// row whose holder sits under an offset area, the stage lamps and a pulsing lamp. The bridge
// builds itself from these when the scene loads.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassBrdgeHandler.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/GameSound.h"
#include "tests/support/SceneJson.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace bridge_scene {

constexpr double kFrame = 1.0 / 60.0;

// Where the authored rows stand: the bridge's origin, and row 1 one step from row 0.
constexpr engine::Vector3 kBridgeOrigin{2.0F, 1.0F, 0.0F};
// Row n belongs at the origin plus n steps, so row 2 stands at (3, 1, 6). The step has an x part
// as well as a z part, so code that spaces rows along one axis only would be noticed.
constexpr engine::Vector3 kRowStep{0.5F, 0.0F, 3.0F};
// The landing row's holder starts off the bridge, under an area that is itself offset.
constexpr engine::Vector3 kLandingArea{5.0F, 0.0F, 0.0F};
// Under the area this puts the holder at (6, 2, -4) in the world. Its local and world x differ, so
// a test can tell which of the two the bridge resets.
constexpr engine::Vector3 kLandingHolder{1.0F, 2.0F, -4.0F};
// The three sides differ and the panel is also turned, so pieces that failed to take over its
// scale or rotation would show it.
constexpr engine::Vector3 kPanelScale{1.2F, 1.0F, 0.8F};
constexpr float kPanelYaw = 20.0F;
constexpr float kBlastRadius = 3.0F;

// columnCount includes the two authored rows: the default of 10 makes the bridge add eight. The
// seed goes to the engine, and the choice of panels follows from it.
struct Options {
    int columnCount = 10;
    bool isTesting = false;
    std::uint32_t seed = 1;
};

using namespace testing_support::scene_json;

inline json Lamp(const std::string& name, int id) {
    return Object(
        name, id, {},
        json::array({Component("MeshRenderer", {{"materials", json::array({Asset("Lamp")})}})}));
}

// A panel with its surface as a child; ids id (panel) and id + 1 (surface).
inline json Panel(const std::string& name, int id, float x) {
    // The renderer is on the child, so the panel reaches its surface through renderer_. A panel
    // with id 23 points at surface 24.
    json panel = Object(
        name, id, {x, 0.0F, 0.0F},
        json::array({Component("BoxCollider", {{"size", Vec({1.0F, 0.1F, 1.0F})}}),
                     Component("Break", {{"brokenObject", "BrokenPanel"},
                                         {"radius", kBlastRadius},
                                         {"power", 50.0},
                                         {"upwards", 0.5},
                                         {"renderer_", Ref(id + 1)}})}),
        json::array(
            {Object("Surface", id + 1, {},
                    json::array({Component("MeshRenderer",
                                           {{"materials", json::array({Asset("Glass")})}})}))}));
    panel["rotation"] = Vec({0.0F, kPanelYaw, 0.0F});
    panel["scale"] = Vec(kPanelScale);
    return panel;
}

// Ids id (row), id + 1..4 (panels and surfaces), id + 5..7 (lamps).
inline json Row(const std::string& name, int id, engine::Vector3 position) {
    // A row takes eight consecutive ids, so rows must be numbered at least 8 apart: row 20 uses 20
    // to 27 and row 30 uses 30 to 37. The null leaves slot 2 empty with a lamp still behind it,
    // which lets a test see whether lighting stops there.
    json lights = json::array({Ref(id + 5), Ref(id + 6), nullptr, Ref(id + 7)});
    return Object(
        name, id, position,
        json::array({Component("GlassRow", {{"glasses", json::array({Ref(id + 1), Ref(id + 3)})},
                                            {"lights", lights}})}),
        json::array({Panel("Left", id + 1, -0.6F), Panel("Right", id + 3, 0.6F),
                     Lamp("Lamp A", id + 5), Lamp("Lamp B", id + 6), Lamp("Lamp C", id + 7)}));
}

// Ids must be unique over the whole scene, since references are resolved by them: 1 is the level,
// 10 the bridge, 20 to 37 the rows, 40 to 60 the landing and 70 to 77 the stage. The level's
// components share one object, so their references to each other all use id 1.
inline json Scene(const Options& options) {
    json level = Object(
        "Level", 1, {},
        json::array({Component("TG.GameManager",
                               {{"temperedGlassHandler", Ref(1)}, {"levelHandler", Ref(1)}}),
                     Component("LevelManager_TemperedGlass"),
                     Component("TemperedGlassHandler", {{"brdgeHandler", Ref(10)},
                                                        {"forceGlassBreak", 2.0},
                                                        {"greenMaterial", Asset("Safe")},
                                                        {"isTesting", options.isTesting},
                                                        {"glassBreak", Asset("GlassBreak")}})}));
    json bridge = Object(
        "Bridge", 10, kBridgeOrigin,
        json::array({Component("GlassBrdgeHandler", {{"columnCount", options.columnCount},
                                                     {"glassRows", json::array({Ref(20), Ref(30)})},
                                                     {"lastPoint", Ref(60)},
                                                     {"stageLights", Ref(70)}})}),
        json::array({Row("Row 0", 20, {}), Row("Row 1", 30, kRowStep), Object("Rail", 0, {})}));
    // The bridge knows this row as its lastPoint. It has no panels or lamps, and sits one unit in
    // front of its holder until the bridge moves it.
    json landingRow =
        Object("Landing Row", 60, {0.0F, 0.0F, 1.0F}, json::array({Component("GlassRow")}));
    json landing = Object("Landing Area", 40, kLandingArea, json::array(),
                          json::array({Object("Landing Holder", 50, kLandingHolder, json::array(),
                                              json::array({landingRow}))}));
    json hiddenLamp = Lamp("Truss Lamp", 76);
    hiddenLamp["active"] = false;
    // The two lists are filled differently: lightMesh names lamps directly (71 and 72), while
    // stageLight names parents (73 and 74) whose lamps are their children, one of them inactive.
    json stage = Object(
        "Stage", 70, {0.0F, 5.0F, 0.0F},
        json::array({Component("StageLights", {{"stageLight", json::array({Ref(73), Ref(74)})},
                                               {"lightMesh", json::array({Ref(71), Ref(72)})}}),
                     Component("LightSystem")}),
        json::array(
            {Lamp("Spot A", 71), Lamp("Spot B", 72),
             Object("Truss", 73, {}, json::array(),
                    json::array({Lamp("Truss Lamp", 75), hiddenLamp})),
             Object("Tower", 74, {}, json::array(), json::array({Lamp("Tower Lamp", 77)}))}));
    return {{"objects", json::array({level, bridge, landing, stage})}};
}

// Loose pieces, each a box with a body that gravity leaves alone, side by side.
inline json BrokenPanel() {
    json pieces = json::array();
    // Shards 0.5 wide at -0.3 and 0.3 leave a gap of 0.1 between them, so they do not start out
    // overlapping and push each other apart.
    for (const float x : {-0.3F, 0.3F}) {
        pieces.push_back(
            Object("Shard", 0, {x, 0.0F, 0.0F},
                   json::array({Component("BoxCollider", {{"size", Vec({0.5F, 0.1F, 1.0F})}}),
                                Component("Rigidbody", {{"useGravity", false}})})));
    }
    // Tests find the instances as "BrokenPanel(Clone)", which follows the resource file's name and
    // not the name given here.
    return {{"name", "Broken Panel"}, {"children", pieces}};
}

class BridgeScene {
public:
    // The scene files are written from these options during construction, so they cannot be
    // changed afterwards.
    explicit BridgeScene(Options options = {}) : options_(options) {}

    // Kept apart from construction so that a test can start capturing the log before the bridge
    // builds itself. It throws when a part is missing, so after a normal return none of the
    // pointers is null.
    void Load() {
        if (!testing_support::LoadScene(engine, 0, kFrame)) {
            throw std::runtime_error("the bridge scene did not load");
        }
        engine::GameObject* levelObject = engine.Find("Level");
        engine::GameObject* bridgeObject = engine.Find("Bridge");
        if (levelObject == nullptr || bridgeObject == nullptr) {
            throw std::runtime_error("the bridge scene has no level or bridge");
        }
        bridge = bridgeObject->GetComponent<GlassBrdgeHandler>();
        bookkeeping = levelObject->GetComponent<TemperedGlassHandler>();
        level = levelObject->GetComponent<LevelManager_TemperedGlass>();
        // Tests compare materials by address, so these must be the same objects that the panels'
        // renderers hold.
        glass = engine.resources().LoadAsset<engine::Material>("Glass");
        safe = engine.resources().LoadAsset<engine::Material>("Safe");
        if (bridge == nullptr || bookkeeping == nullptr || level == nullptr || glass == nullptr ||
            safe == nullptr) {
            throw std::runtime_error("the bridge scene is missing a part");
        }
    }

    void Seconds(double seconds) {
        // Rounds to the nearest whole number of frames, so 0.1 s is 6 steps.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine.Step(kFrame);
        }
    }

    double Now() const { return engine.time().time(); }

    GlassRow& RowAt(std::size_t index) const { return *bridge->glassRows.at(index); }
    Break& PanelAt(std::size_t row, std::size_t panel) const {
        return *RowAt(row).glasses.at(panel);
    }
    static engine::Material* SurfaceMaterial(const Break& panel) {
        return panel.renderer_->sharedMaterial();
    }

private:
    // Returns a value only so that it can initialise written_ and thereby run at a fixed point
    // among the members.
    bool Write() const {
        RegisterGameTypes();
        assets_.Write("build.json", R"({"scenes": ["Bridge"]})");
        assets_.Write("scenes/Bridge.json", Scene(options_).dump());
        assets_.Write("resources/BrokenPanel.json", BrokenPanel().dump());
        assets_.Write("resources/Glass.json",
                      R"({"asset": "Material", "fields": {"color": [1, 1, 1, 0.3]}})");
        assets_.Write("resources/Safe.json",
                      R"({"asset": "Material", "fields": {"color": [0, 1, 0, 1]}})");
        assets_.Write("resources/Lamp.json", R"({"asset": "Material"})");
        testing_support::AddGameSound(assets_, "glass_break", "GlassBreak");
        return true;
    }

    Options options_;
    testing_support::TempFolder assets_;
    // Members are initialised in the order they are declared, and this one relies on it: options_
    // and assets_ must come before it because Write uses them, and the engine after it so that the
    // files are there first. Moving any of the four breaks that chain.
    bool written_ = Write();

public:
    engine::Engine engine{{.assetsFolder = assets_.path(), .seed = options_.seed}};
    GlassBrdgeHandler* bridge = nullptr;
    TemperedGlassHandler* bookkeeping = nullptr;
    LevelManager_TemperedGlass* level = nullptr;
    engine::Material* glass = nullptr;
    engine::Material* safe = nullptr;
};

}  // namespace bridge_scene
