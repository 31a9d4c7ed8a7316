/*
 * Loads scenes and assets from JSON written to a temporary folder and checks that render
 * components receive their settings, survive copying and report bad values. The fixture writes the
 * files, then builds an engine on that folder; tests instantiate a template by name and inspect
 * the result. One shared checker serves both the loaded lamp and a copy of it, so the two must
 * agree field by field. Later tests cover a filter's private mesh and the space that line points
 * are given in.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/PrimitiveMeshes.h"
#include "platform/engine/render/Projector.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/scene/Resources.h"
#include "tests/platform/engine/math/MathPrinting.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Throws where a pointer would be null, so a lacking component fails the test with the object's
// name instead of crashing it.
template <class T>
T& Part(const GameObject& object) {
    T* found = object.GetComponent<T>();
    if (found == nullptr) {
        throw std::runtime_error(object.name() + " has no such component");
    }
    return *found;
}

GameObject& Child(const GameObject& object, std::string_view name) {
    engine::Transform* child = object.transform().Find(name);
    if (child == nullptr) {
        throw std::runtime_error(object.name() + " has no child " + std::string(name));
    }
    return child->gameObject();
}

class RenderScenes : public ::testing::Test {
protected:
    bool WriteAssets() const {
        // The render types are registered before an engine loads data, so that the type names in
        // the JSON below can be resolved.
        engine::RegisterRenderTypes();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/Glass.json",
                     R"({"asset": "Material", "fields": {"color": "#80C0FF"}})");
        // Values are spelled in different ways on purpose: colours as hex text and as number
        // lists, enums by name and by number (alignment 1 is Center). Fields left out, such as
        // receiveShadows, must keep their defaults.
        assets.Write("resources/Lamp.json", R"({"name": "Lamp", "components": [
            {"type": "MeshFilter", "fields": {"primitive": "Cube"}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Glass"}],
                                                "castShadows": false}},
            {"type": "Light", "fields": {"type": "Spot", "color": "#FF0000", "range": 7,
                                         "spotAngle": 45}},
            {"type": "Projector", "fields": {"material": {"asset": "Glass"}, "fieldOfView": 30,
                                             "orthographic": true}},
            {"type": "TextMesh", "fields": {"text": "Eliminated\n004", "color": [1, 0, 0],
                                            "anchor": "MiddleCenter", "alignment": 1,
                                            "characterSize": 0.2}},
            {"type": "ParticleSystem", "fields": {"shape": "Sphere", "radius": 0.3,
                                                  "burstCount": 4, "loop": false}}],
          "children": [{"name": "Beam", "position": [0, 0, 2], "components": [
            {"type": "LineRenderer", "enabled": false, "fields": {
                "positions": [[0, 1, 0], [0, 1, 5]], "startWidth": 0.05,
                "useWorldSpace": false}}]}]})");
        // The colours cover three spellings: hex text, three numbers, and four numbers whose last
        // is the alpha.
        assets.Write("resources/Ramp.json", R"({"asset": "Mesh", "fields": {
            "vertices": [[0, 0, 0], [0, 1, 2], [1, 0, 0]], "triangles": [0, 1, 2],
            "colors": ["#FF0000", [0, 1, 0], [0, 0, 1, 0.5]]}})");
        // One vertex but indices up to 2, so the triangle list must be refused.
        assets.Write("resources/Shard.json", R"({"asset": "Mesh", "fields": {
            "vertices": [[0, 0, 0]], "triangles": [0, 1, 2]}})");
        // Both a mesh and a primitive are given, to show which of them wins.
        assets.Write("resources/Ramped.json", R"({"name": "Ramped", "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "Ramp"}, "primitive": "Cube"}}]})");
        // Two misspelt names and a number outside the enum, one for each way a choice can be
        // wrong.
        assets.Write("resources/Broken.json", R"({"name": "Broken", "components": [
            {"type": "MeshFilter", "fields": {"primitive": "Cubee"}},
            {"type": "Light", "fields": {"type": "Sopt"}},
            {"type": "TextMesh", "fields": {"anchor": 42}}]})");
        return true;
    }

    GameObject& Make(const char* name) {
        auto made = engine.resources().LoadTemplate(name);
        // A template that fails to load skips Instantiate, so both failures end in the same
        // exception. The instance's name gets "(Clone)" added, which the log messages checked
        // below contain.
        GameObject* object = made ? engine.Instantiate(*made) : nullptr;
        if (object == nullptr) {
            throw std::runtime_error(std::string("no template ") + name);
        }
        return *object;
    }

    static void ExpectLamp(const GameObject& lamp, engine::Engine& engine) {
        const auto* glass = engine.resources().LoadAsset<engine::Material>("Glass");
        // Pointers are compared here and for the material: components must refer to the shared
        // cube and the one loaded Glass, not to copies of them.
        EXPECT_EQ(Part<engine::MeshFilter>(lamp).sharedMesh.get(),
                  &engine.System<engine::PrimitiveMeshes>().Get(engine::PrimitiveType::Cube));
        const auto& renderer = Part<engine::MeshRenderer>(lamp);
        EXPECT_EQ(renderer.sharedMaterial(), glass);
        EXPECT_FALSE(renderer.castShadows);
        EXPECT_TRUE(renderer.receiveShadows);
        const auto& light = Part<engine::Light>(lamp);
        EXPECT_EQ(light.type, engine::LightType::Spot);
        EXPECT_EQ(light.color, Color::red());
        EXPECT_FLOAT_EQ(light.range, 7.0F);
        EXPECT_FLOAT_EQ(light.spotAngle, 45.0F);
        const auto& projector = Part<engine::Projector>(lamp);
        EXPECT_EQ(projector.material.get(), glass);
        EXPECT_FLOAT_EQ(projector.fieldOfView, 30.0F);
        EXPECT_TRUE(projector.orthographic);
        const auto& label = Part<engine::TextMesh>(lamp);
        EXPECT_EQ(label.text, "Eliminated\n004");
        EXPECT_EQ(label.color, Color::red());
        EXPECT_EQ(label.anchor, engine::TextAnchor::MiddleCenter);
        EXPECT_EQ(label.alignment, engine::TextAlignment::Center);
        const auto& particles = Part<engine::ParticleSystem>(lamp);
        EXPECT_EQ(particles.shape, engine::ParticleShape::Sphere);
        EXPECT_EQ(particles.burstCount, 4);
        EXPECT_FALSE(particles.loop);
        // The line sits on a child, so this also shows that children come along when the lamp is
        // loaded or copied.
        const auto& beam = Part<engine::LineRenderer>(Child(lamp, "Beam"));
        EXPECT_FALSE(beam.enabled());
        // Stops this check early if the count is wrong, because point 1 is read next.
        ASSERT_EQ(beam.positionCount(), 2);
        EXPECT_EQ(beam.GetPosition(1), (Vector3{0, 1, 5}));
        EXPECT_FLOAT_EQ(beam.startWidth, 0.05F);
        EXPECT_FALSE(beam.useWorldSpace);
    }

    testing_support::TempFolder assets;
    // Members are built in the order they are declared. This one exists for its side effect: the
    // files must be written after the folder exists and before the engine is given its path.
    // Moving it below the engine would break that order.
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(RenderScenes, ComponentsAndPrimitivesLoadFromSceneData) {
    engine::LogCapture log;
    GameObject& lamp = Make("Lamp");
    ExpectLamp(lamp, engine);
    EXPECT_TRUE(Part<engine::ParticleSystem>(lamp).isPlaying());
    // GoogleTest evaluates the streamed message just when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(RenderScenes, CopiesKeepEverySetting) {
    GameObject& lamp = Make("Lamp");
    // Capturing starts after the template is loaded, so a message here can come just from copying.
    engine::LogCapture log;
    ExpectLamp(engine.Instantiate(lamp), engine);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(RenderScenes, BadNamesAreLoggedAndLeaveTheDefaults) {
    // The capture must exist before Make, since the messages are written while the object is being
    // built.
    engine::LogCapture log;
    GameObject& broken = Make("Broken");
    // A name that is no primitive leaves the filter without a mesh; there is no fallback shape.
    EXPECT_EQ(Part<engine::MeshFilter>(broken).sharedMesh, nullptr);
    EXPECT_EQ(Part<engine::Light>(broken).type, engine::LightType::Point);
    EXPECT_EQ(Part<engine::TextMesh>(broken).anchor, engine::TextAnchor::UpperLeft);
    EXPECT_TRUE(log.ContainsPart("MeshFilter.primitive \"Cubee\" is not a primitive"));
    EXPECT_TRUE(log.ContainsPart(
        "Broken(Clone): Light.type: \"Sopt\" is not one of Directional, Point, Spot"));
    EXPECT_TRUE(log.ContainsPart("Broken(Clone): TextMesh.anchor: 42 is not one of UpperLeft"));
}

TEST_F(RenderScenes, MeshAssetsLoadAndWinOverPrimitiveNames) {
    const auto& ramp = *Part<engine::MeshFilter>(Make("Ramped")).sharedMesh;
    // The JSON holds no name, so the mesh takes the one it was loaded by.
    EXPECT_EQ(ramp.name(), "Ramp");
    EXPECT_EQ(ramp.triangles, (std::vector<int>{0, 1, 2}));
    // The largest value on each axis, from different corners: x from (1, 0, 0), y and z from (0,
    // 1, 2).
    EXPECT_EQ(ramp.bounds().max(), (Vector3{1, 1, 2}));
    ASSERT_EQ(ramp.colors.size(), 3U) << "a colour per vertex";
    EXPECT_EQ(ramp.colors[0].r, 1.0F);
    EXPECT_EQ(ramp.colors[1].g, 1.0F);
    EXPECT_EQ(ramp.colors[2].a, 0.5F);

    engine::LogCapture log;
    const auto* shard = engine.resources().LoadAsset<engine::Mesh>("Shard");
    // The asset still loads; it merely has no triangles. The message names index 1, the first that
    // does not fit.
    ASSERT_NE(shard, nullptr);
    EXPECT_TRUE(shard->triangles.empty());
    EXPECT_TRUE(log.ContainsPart("Mesh Shard: triangle index 1 is outside the 1 vertices"));
}

TEST_F(RenderScenes, AFiltersOwnMeshIsACopyForItAlone) {
    GameObject& lamp = Make("Lamp");
    auto& filter = Part<engine::MeshFilter>(lamp);
    engine::Mesh& cube = engine.System<engine::PrimitiveMeshes>().Get(engine::PrimitiveType::Cube);
    // The first call to mesh() copies the shared cube and puts the copy into sharedMesh; later
    // calls return that same copy. Changing it therefore leaves other users of the cube alone.
    engine::Mesh& own = filter.mesh();
    EXPECT_NE(&own, &cube);
    EXPECT_EQ(&filter.mesh(), &own);
    EXPECT_EQ(filter.sharedMesh.get(), &own);
    EXPECT_EQ(own.vertices.size(), cube.vertices.size());
    own.Clear();
    EXPECT_FALSE(cube.vertices.empty());

    auto& empty = engine.CreateGameObject("View").AddComponent<engine::MeshFilter>();
    EXPECT_TRUE(empty.mesh().vertices.empty()) << "a filter without a mesh starts an empty one";
    // The reference does not keep the mesh alive: the copy belongs to the filter, so the reference
    // reads as null once the lamp has been destroyed and a frame has passed.
    engine::Ref<engine::Mesh> kept = own;
    engine.Destroy(lamp);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(kept, nullptr);
}

TEST_F(RenderScenes, LinePointsInTheObjectsSpaceComeOutInWorldSpace) {
    GameObject& lamp = Make("Lamp");
    lamp.transform().SetPosition({10, 0, 0});
    auto& beam = Part<engine::LineRenderer>(Child(lamp, "Beam"));
    beam.SetPosition(0, {0, 2, 0});
    // The lamp is at x = 10 and the beam 2 further along z, so (0, 2, 0) becomes (10, 2, 2).
    // Switching to world space returns the stored points unchanged; they are not converted.
    EXPECT_EQ(beam.WorldPositions(), (std::vector<Vector3>{{10, 2, 2}, {10, 1, 7}}));
    beam.useWorldSpace = true;
    EXPECT_EQ(beam.WorldPositions(), (std::vector<Vector3>{{0, 2, 0}, {0, 1, 5}}));

    beam.SetPositionCount(3);
    EXPECT_EQ(beam.GetPosition(2), Vector3::zero());
    engine::LogCapture log;
    // Index 3 is one past the end and -1 is before the start. Each call logs one line and changes
    // nothing, and the list does not grow.
    beam.SetPosition(3, {1, 1, 1});
    beam.SetPosition(-1, {1, 1, 1});
    EXPECT_EQ(beam.positionCount(), 3);
    EXPECT_EQ(log.Count("Lamp(Clone)/Beam: LineRenderer.SetPosition(3) is outside its 3 points"),
              1U);
    EXPECT_EQ(log.Lines().size(), 2U);
}

}  // namespace
