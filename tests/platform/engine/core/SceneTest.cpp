/*
 * Checks that scenes, templates and data assets load from JSON files, that references between
 * objects resolve, and that bad data is reported without stopping the rest. The fixture registers
 * the component types and writes a small asset folder before it creates the engine on it; Load
 * then steps frames until a scene load is done, and tests inspect the resulting objects or the
 * captured log. Ids in the JSON matter throughout: a reference is a number looked up within its
 * own scene or template.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

// Named, so that scene files can spell the types: "props.Door".
namespace props {

// Scene files hold the number and not the name, so reordering these changes what existing data
// means: 1 is Angry.
enum class Mood { Calm, Angry };

// Not a component; the visitor reaches it as an element of Door's route. A key left out keeps its
// default, as in the second waypoint of the Street scene, which gives just a wait.
struct Waypoint {
    engine::Vector3 point = engine::Vector3::zero();
    float wait = 0.0F;
    void Fields(engine::FieldVisitor& v) {
        v.Field("point", point);
        v.Field("wait", wait);
    }
};

// Holds one field of each kind the loader must handle: numbers, a flag, text, an enum, a colour,
// references to an object, a component and a transform, and a list of structs.
class Door : public engine::Behaviour {
public:
    float speed = 1.0F;
    int bells = 0;
    bool locked = false;
    std::string label;
    Mood mood = Mood::Calm;
    engine::Color tint = engine::Color::white();
    Ref<GameObject> frame;
    Ref<Door> partner;
    Ref<engine::Transform> hinge;
    std::vector<Waypoint> route;

    // These strings are the keys used in scene files and named in error messages. A key not listed
    // here, such as "colour", is reported as "no such field".
    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("bells", bells);
        v.Field("locked", locked);
        v.Field("label", label);
        v.Field("mood", mood);
        v.Field("tint", tint);
        v.Field("frame", frame);
        v.Field("partner", partner);
        v.Field("hinge", hinge);
        v.Field("route", route);
    }
};

class Tuning : public engine::Asset {
public:
    int lives = 3;
    void Fields(engine::FieldVisitor& v) override { v.Field("lives", lives); }
};

}  // namespace props

namespace {

using props::Door;
using props::Mood;
using props::Tuning;

constexpr double kFrame = 1.0 / 60.0;

// Throws when the child is absent, so callers can use the result without a null check and a wrong
// path ends the test with a message.
GameObject& ChildOf(const GameObject& parent, std::string_view path) {
    engine::Transform* child = parent.transform().Find(path);
    if (child == nullptr) {
        throw std::runtime_error("no child " + std::string(path));
    }
    return child->gameObject();
}

class Scenes : public ::testing::Test {
protected:
    // Returns a bool only so that it can initialise a member and thereby run before the engine is
    // constructed.
    bool WriteAssets() const {
        engine::RegisterType<Door>();
        engine::RegisterType<Tuning>();
        // The empty name keeps index 1 occupied, which puts Player at layer 2.
        assets.Write(
            "build.json",
            R"({"scenes": ["Start", "Street", "Broken"], "layers": ["Default", "", "Player"]})");
        assets.Write("scenes/Start.json", R"({"objects": [
            {"name": "Keeper", "id": 1},
            {"name": "Plain", "id": 2}]})");
        // Ids are shared by objects and components, and the field's type decides what a reference
        // yields: "partner" names object 1 but gets the Door on it, and "hinge" names object 3 but
        // gets its transform. The override's reference 2 is looked up in this scene, where it is
        // House's door, and not in the template, where 2 is the Shutter's own door.
        assets.Write("scenes/Street.json", R"({"objects": [
            {"name": "House", "id": 1, "tag": "Home", "layer": "Player", "position": [1, 2, 3],
             "rotation": [0, 90, 0],
             "components": [{"type": "props.Door", "id": 2, "fields": {
                 "speed": 2.5, "bells": 4, "locked": true, "label": "front", "mood": 1,
                 "tint": "#FF0000", "frame": {"ref": 3}, "partner": {"ref": 1},
                 "hinge": {"ref": 3}, "route": [{"point": [1, 0, 0], "wait": 2}, {"wait": 3}]}}],
             "children": [{"name": "Frame", "id": 3, "active": false}]},
            {"template": "Shed", "id": 4, "name": "Shed A", "position": [9, 0, 0],
             "overrides": [{"path": "Shutter", "type": "props.Door", "fields": {"partner": {"ref": 2}}}]}
        ]})");
        assets.Write("scenes/Broken.json", "{ not json");
        // Uses ids 1 to 3 again, as the Street scene does, to show that the two sets do not
        // collide.
        assets.Write("resources/Shed.json", R"({"name": "Shed", "children": [
            {"name": "Shutter", "id": 1, "components": [
                {"type": "props.Door", "id": 2, "fields": {"frame": {"ref": 3}, "speed": 7}}]},
            {"name": "Post", "id": 3}]})");
        assets.Write("resources/Tuning.json",
                     R"({"asset": "props.Tuning", "fields": {"lives": 5}})");
        return true;
    }

    // Also returns when the load has failed, since a failed load counts as done. The assertion
    // leaves only this method, not the calling test.
    void Load(int index) {
        auto load = engine.scenes().LoadSceneAsync(index);
        ASSERT_TRUE(load);
        while (!load->isDone()) {
            engine.Step(kFrame);
        }
    }

    // Declaration order matters: the folder must exist before the files are written, and the files
    // and type registrations before the engine is given the folder.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(Scenes, LoadsTakeTwoFramesReportProgressAndLogTheChange) {
    engine::LogCapture log;
    auto load = engine.scenes().LoadSceneAsync(1);
    EXPECT_FLOAT_EQ(load->progress(), 0.0F);
    // After the first frame progress stands at 0.9 and the scene has not been switched yet; -1
    // means that none is active. The second frame makes the change.
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(load->progress(), 0.9F);
    EXPECT_EQ(engine.scenes().activeIndex(), -1);
    engine.Step(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0F);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    EXPECT_EQ(engine.scenes().activeName(), "Street");
    EXPECT_TRUE(log.Contains("Loaded scene 1 \"Street\""));
}

TEST_F(Scenes, FieldsAndReferencesComeFromTheSceneFile) {
    Load(1);
    GameObject* house = engine.Find("House");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->tag(), "Home");
    // Player is the third name in build.json, and counting starts at 0.
    EXPECT_EQ(house->layer(), 2);
    // A turn of 90 degrees about the y axis takes forward from +z to +x.
    EXPECT_NEAR(house->transform().forward().x, 1.0F, 1e-5F);
    const Door& door = *house->GetComponent<Door>();
    EXPECT_FLOAT_EQ(door.speed, 2.5F);
    EXPECT_EQ(door.bells, 4);
    EXPECT_TRUE(door.locked);
    EXPECT_EQ(door.label, "front");
    EXPECT_EQ(door.mood, Mood::Angry);
    EXPECT_EQ(door.tint, engine::Color::red());
    ASSERT_TRUE(door.frame);
    EXPECT_EQ(door.frame->name(), "Frame");
    EXPECT_FALSE(door.frame->activeInHierarchy());
    EXPECT_EQ(door.partner.get(), &door) << "an object id also serves a component field";
    EXPECT_EQ(door.hinge.get(), &door.frame->transform());
    ASSERT_EQ(door.route.size(), 2U);
    EXPECT_FLOAT_EQ(door.route[0].wait, 2.0F);
    EXPECT_FLOAT_EQ(door.route[1].wait, 3.0F);
}

TEST_F(Scenes, TemplateInstancesKeepTheirOwnIdsAndTakeOverrides) {
    Load(1);
    GameObject* shed = engine.Find("Shed A");
    ASSERT_NE(shed, nullptr);
    EXPECT_NEAR(shed->transform().position().x, 9.0F, 1e-5F);
    const Door& shutter = *ChildOf(*shed, "Shutter").GetComponent<Door>();
    EXPECT_FLOAT_EQ(shutter.speed, 7.0F);
    EXPECT_EQ(shutter.frame.get(), &ChildOf(*shed, "Post")) << "ids inside a template are its own";
    EXPECT_EQ(shutter.partner.get(), engine.Find("House")->GetComponent<Door>());
}

TEST_F(Scenes, ASceneChangeReplacesAllButKeepAliveObjects) {
    Load(0);
    GameObject* keeper = engine.Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    engine.DontDestroyOnLoad(*keeper);
    // Plain is destroyed by the scene change, so it is held in a Ref that can report this; Keeper
    // survives at the same address, so a plain pointer is enough.
    Ref<GameObject> plain = engine.Find("Plain");
    Load(1);
    EXPECT_EQ(engine.Find("Keeper"), keeper);
    EXPECT_FALSE(plain);
    EXPECT_NE(engine.Find("House"), nullptr);
}

TEST_F(Scenes, ABrokenSceneLeavesTheCurrentOne) {
    Load(0);
    engine::LogCapture log;
    auto load = engine.scenes().LoadSceneAsync(2);
    // A parse failure ends the load in the first frame, before the current scene is touched.
    engine.Step(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine.scenes().activeIndex(), 0);
    EXPECT_NE(engine.Find("Plain"), nullptr);
    EXPECT_TRUE(log.ContainsPart("Broken.json: not valid JSON"));
    // An index outside the build list gives no load object at all, unlike a broken file, which
    // gives one that fails.
    EXPECT_FALSE(engine.scenes().LoadSceneAsync(7));
    EXPECT_TRUE(log.Contains("Scene 7 is not in the build list (3 scenes)"));
}

TEST_F(Scenes, BadSceneDataIsReportedWithFileObjectAndField) {
    // Replaces the file after the engine was created; the text is read when the scene loads. Each
    // entry is wrong in a different way, while reference 5 is valid although its object comes
    // later in the file, so references must be resolved after the objects exist.
    assets.Write("scenes/Start.json", R"({"objects": [
        {"name": "Odd", "components": [
            {"type": "NoSuchThing"},
            {"type": "props.Door", "fields": {"speed": "fast", "partner": {"ref": 99},
                                        "frame": {"ref": 5}, "bells": 1.5, "colour": 1}}]},
        {"name": "Other", "id": 5},
        {"template": "Missing"},
        42]})");
    engine::LogCapture log;
    Load(0);
    const std::string file = (assets.path() / "scenes/Start.json").string();
    EXPECT_TRUE(log.Contains(file + ": Odd: unknown component type NoSuchThing"));
    EXPECT_TRUE(log.ContainsPart(file + ": Odd: props.Door.speed: expected a number, got string"));
    EXPECT_TRUE(log.ContainsPart(
        "Odd: props.Door.partner: missing reference: no object or component has id 99"));
    EXPECT_TRUE(log.ContainsPart("Odd: props.Door.bells: expected a whole number"));
    EXPECT_TRUE(log.ContainsPart("Odd: props.Door.colour: no such field"));
    EXPECT_TRUE(log.ContainsPart("missing template Missing"));
    EXPECT_TRUE(log.ContainsPart("objects[3]: expected an object, got 42"));

    const Door& door = *engine.Find("Odd")->GetComponent<Door>();
    EXPECT_FLOAT_EQ(door.speed, 1.0F) << "a bad field keeps its default";
    EXPECT_EQ(door.frame.get(), engine.Find("Other")) << "the good fields still load";
}

TEST_F(Scenes, TemplatesInstantiateByNameWithReferencesRemapped) {
    auto shed = engine.resources().LoadTemplate("Shed");
    ASSERT_TRUE(shed);
    GameObject* first = engine.Instantiate(*shed);
    GameObject* second = engine.Instantiate(*shed);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Shed(Clone)");
    const Door& a = *ChildOf(*first, "Shutter").GetComponent<Door>();
    const Door& b = *ChildOf(*second, "Shutter").GetComponent<Door>();
    // Each instance points to its own Post, so the references are mapped anew for every copy.
    EXPECT_EQ(a.frame.get(), &ChildOf(*first, "Post"));
    EXPECT_EQ(b.frame.get(), &ChildOf(*second, "Post"));

    engine::LogCapture log;
    EXPECT_FALSE(engine.resources().LoadTemplate("Nowhere"));
    // The path would lead out of the resources folder to build.json, which does exist, so the
    // refusal comes from the name and not from a failed lookup.
    EXPECT_FALSE(engine.resources().LoadTemplate("../build"));
    EXPECT_TRUE(log.Contains("Resource not found: Nowhere"));
    EXPECT_TRUE(log.Contains("Resource name \"../build\" is not allowed"));
}

TEST_F(Scenes, CopiesOfLiveObjectsRemapInsideAndKeepOutside) {
    GameObject& outside = engine.CreateGameObject("Outside");
    GameObject& original = engine.CreateGameObject("Original");
    GameObject& inner = engine.CreateGameObject("Inner", &original.transform());
    original.transform().SetPosition({4, 0, 0});
    Door& door = original.AddComponent<Door>();
    // Two references point inside the copied tree, to the child and to the door itself, and one
    // points outside it. The first two must move to the copy's own parts, and the third must stay
    // on the shared object.
    door.frame = &inner;
    door.partner = &door;
    door.hinge = &outside.transform();
    door.speed = 9.0F;
    door.route = {{engine::Vector3::up(), 1.5F}};
    door.SetEnabled(false);

    GameObject& copy = engine.Instantiate(original);
    const Door& copied = *copy.GetComponent<Door>();
    EXPECT_EQ(copy.name(), "Original(Clone)");
    EXPECT_NEAR(copy.transform().position().x, 4.0F, 1e-5F);
    EXPECT_EQ(copied.frame.get(), &ChildOf(copy, "Inner"));
    EXPECT_EQ(copied.partner.get(), &copied);
    EXPECT_EQ(copied.hinge.get(), &outside.transform());
    EXPECT_FLOAT_EQ(copied.speed, 9.0F);
    ASSERT_EQ(copied.route.size(), 1U);
    EXPECT_FLOAT_EQ(copied.route[0].wait, 1.5F);
    EXPECT_FALSE(copied.enabled());
}

TEST_F(Scenes, DataAssetsLoadOnceByNameAndByType) {
    Tuning* tuning = engine.resources().LoadAsset<Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->lives, 5);
    // A second load returns the same instance, so a change made through one pointer is seen by
    // every holder of that asset.
    EXPECT_EQ(engine.resources().LoadAsset<Tuning>("Tuning"), tuning);
    EXPECT_EQ(engine.resources().LoadAllAssets<Tuning>(), std::vector<Tuning*>{tuning});
    engine::LogCapture log;
    // Shed exists but is a template with no "asset" entry, so asking for it as Tuning gives null.
    EXPECT_EQ(engine.resources().LoadAsset<Tuning>("Shed"), nullptr);
}

TEST(Layers, NamesAndMasks) {
    engine::Layers::SetNames({"Default", "TransparentFX", "", "Player"});
    EXPECT_EQ(engine::Layers::NameToLayer("Player"), 3);
    EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(engine::Layers::LayerToName(1), "TransparentFX");
    // Each layer sets the bit of its index: Default is bit 0 and Player bit 3, so 1 + 8 = 9. The
    // unnamed layer 2 still takes up its place.
    EXPECT_EQ(engine::Layers::GetMask({"Default", "Player"}), 0b1001);
}

}  // namespace
