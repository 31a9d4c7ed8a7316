// Scene, template and build files written to break the game: each gets a clear log line and
// the game goes on.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace hostile {

// Stands for a component of a game, with one field for each kind of check. The defaults 1 and 2
// differ from the values in the scenes, so a test can tell a refused value from one that was read.
class Gauge : public engine::Behaviour {
public:
    float level = 1.0F;
    engine::Vector3 offset = engine::Vector3::zero();
    int copies = 2;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("offset", offset);
        // The last argument is the highest count accepted; 0 and 50 themselves are allowed.
        v.VisitCount("copies", copies, 50);
    }
};

}  // namespace hostile

namespace {

using engine::Engine;
using engine::GameObject;

constexpr double kFrame = 1.0 / 60.0;

// Scene 0 is harmless and scene 1 is the one under test, numbered by their order in build.json.
// The members are declared in the order they depend on each other: folder, files and types,
// engine.
class HostileScenes : public ::testing::Test {
protected:
    // Lists the scene Hostile without writing its file, because each test supplies its own
    // content.
    bool WriteAssets() const {
        engine::RegisterEngineTypes();
        engine::RegisterType<hostile::Gauge>();
        assets.Write("build.json", R"({"scenes": ["Start", "Hostile"]})");
        assets.Write("scenes/Start.json", R"({"objects": [{"name": "Keeper"}]})");
        return true;
    }

    std::string SceneFile() const { return (assets.path() / "scenes/Hostile.json").string(); }

    // Loads the start scene, then the hostile one; true when the hostile one replaced it.
    bool LoadHostile(std::string_view content) {
        assets.Write("scenes/Hostile.json", content);
        // The start scene is loaded first, so that its Keeper object can show whether a failed
        // load left the current scene alone.
        for (int index : {0, 1}) {
            auto load = engine.scenes().LoadSceneAsync(index);
            // Loading advances just when the engine is stepped. A failed load must count as done
            // as well, or this loop would never end.
            while (load && !load->isDone()) {
                engine.Step(kFrame);
            }
            // A failure of the start scene gives false too, so tests that expect false also check
            // the log for the hostile file's path.
            if (!load || load->failed()) {
                return false;
            }
        }
        return true;
    }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    Engine engine{{.assetsFolder = assets.path()}};
};

// A double ends near 1.8e308, so 1e400 can't be represented at all and the whole file is refused.
// A number such as 1e39 fits a double but not a float, and costs just its own field.
TEST_F(HostileScenes, ANumberBeyondTheDoubleRangeIsABadFile) {
    engine::LogCapture log;
    EXPECT_FALSE(LoadHostile(R"({"objects": [{"name": "Far", "position": [1e400, 0, 0]}]})"));
    EXPECT_TRUE(log.ContainsPart(SceneFile() + ": not valid JSON"));
    EXPECT_NE(engine.Find("Keeper"), nullptr) << "the current scene stays";
}

TEST_F(HostileScenes, ASceneThatIsNoRegularFileIsNotRead) {
    // The link leads to a device that delivers zeros without end. Reading until the end of the
    // file would never finish, so the type has to be checked before the content.
    std::filesystem::create_symlink("/dev/zero", assets.path() / "scenes/Hostile.json");
    auto load = engine.scenes().LoadSceneAsync(1);
    // The capture starts after the request, so the message is expected from the step that follows.
    engine::LogCapture log;
    engine.Step(kFrame);
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(log.Contains("Cannot read " + SceneFile() + ": not a regular file"));
}

// Each round opens an object and an array, which makes about 40000 levels against a limit of 128.
// A parser that calls itself for every level could run out of stack. The brackets are all closed
// again, so depth is the one thing wrong with the text.
TEST_F(HostileScenes, DeepNestingIsRefusedWithAClearError) {
    std::string nested;
    for (int i = 0; i < 20000; ++i) {
        nested += R"({"name": "Level", "children": [)";
    }
    for (int i = 0; i < 20000; ++i) {
        nested += "]}";
    }
    engine::LogCapture log;
    EXPECT_FALSE(LoadHostile(R"({"objects": [)" + nested + "]}"));
    EXPECT_TRUE(log.Contains(SceneFile() + ": nested deeper than 128 levels"));
}

TEST_F(HostileScenes, TemplatesThatIncludeThemselvesAreCut) {
    assets.Write("resources/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    assets.Write("resources/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    assets.Write("resources/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    engine::LogCapture log;
    // The load succeeds: the cut is made at the repeated template, and the objects built up to
    // that point stay. That is why both Loop and Pong can be found.
    ASSERT_TRUE(LoadHostile(R"({"objects": [{"template": "Loop"}, {"template": "Ping"}]})"));
    EXPECT_TRUE(log.ContainsPart("template Loop includes itself (Loop > Loop)"));
    EXPECT_TRUE(log.ContainsPart("template Ping includes itself (Ping > Pong > Ping)"));
    EXPECT_NE(engine.Find("Loop"), nullptr);
    EXPECT_NE(engine.Find("Pong"), nullptr);
}

// Every template has another name, so the check for self-inclusion doesn't help and the depth
// limit of 64 must stop the chain. The last file, Step99, asks for a Step100 that doesn't exist.
// No complaint about it means that the chain was cut before its end.
TEST_F(HostileScenes, ALongChainOfTemplatesStopsAtTheDepthLimit) {
    constexpr int kChain = 100;
    for (int i = 0; i < kChain; ++i) {
        assets.Write("resources/Step" + std::to_string(i) + ".json",
                     R"({"name": "Step", "children": [{"template": "Step)" + std::to_string(i + 1) +
                         R"("}]})");
    }
    engine::LogCapture log;
    ASSERT_TRUE(LoadHostile(R"({"objects": [{"template": "Step0"}]})"));
    EXPECT_TRUE(log.ContainsPart("objects nest deeper than 64 levels; skipped"));
    EXPECT_FALSE(log.ContainsPart("missing template Step" + std::to_string(kChain)));
}

// A wrong type in one field doesn't fail the scene, but the message about it includes the value.
// The bound of 1000 characters applies to each captured line, while the value has 100000.
TEST_F(HostileScenes, AnErrorLineQuotesOnlyTheStartOfABadValue) {
    const std::string huge(100000, 'x');
    engine::LogCapture log;
    ASSERT_TRUE(LoadHostile(R"({"objects": [{"name": "G", "components": [
        {"type": "hostile.Gauge", "fields": {"level": ")" +
                            huge + R"("}}]}]})"));
    ASSERT_TRUE(log.ContainsPart("hostile.Gauge.level: expected a number, got string"));
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.text.size(), 1000U);
    }
}

TEST_F(HostileScenes, NamesLongerThanTheFileSystemAllowsAreNotFound) {
    const std::string longName(5000, 'n');
    // Creates the resources folder, so the long names are looked up in a folder that exists.
    assets.Write("resources/Fine.json", R"({"asset": "NoSuchType"})");
    engine::LogCapture log;
    EXPECT_FALSE(engine.resources().LoadTemplate(longName));
    EXPECT_EQ(engine.resources().LoadAsset<engine::Asset>(longName + "/x"), nullptr);
    EXPECT_TRUE(engine.resources().LoadAllAssets<engine::Asset>(longName).empty());
    // Compares the first 100 characters alone, because the log may shorten a long name.
    EXPECT_TRUE(log.ContainsPart("Resource not found: " + longName.substr(0, 100)));
}

// Builds its own folder instead of using the fixture, because the assets must lie one level down,
// in game. From game/scenes, the name ../../outside leads to outside.json, which does exist, so a
// load that followed it would succeed and bring in Intruder.
TEST(HostileBuildList, SceneNamesMustStayInsideTheScenesFolder) {
    testing_support::TempFolder folder;
    folder.Write("game/build.json", R"({"scenes": ["Start", "../../outside"]})");
    folder.Write("game/scenes/Start.json", R"({"objects": [{"name": "Keeper"}]})");
    folder.Write("outside.json", R"({"objects": [{"name": "Intruder"}]})");
    // Has to exist before the engine, because the build list is checked while the engine is
    // constructed.
    engine::LogCapture log;
    Engine engine{{.assetsFolder = folder.path() / "game"}};
    EXPECT_TRUE(log.ContainsPart("scene name \"../../outside\" is not allowed"));
    // The refused entry keeps its place as number 1. Dropping it would shift the numbers of the
    // scenes after it.
    EXPECT_EQ(engine.scenes().sceneCount(), 2) << "the other scenes keep their numbers";
    auto load = engine.scenes().LoadSceneAsync(1);
    while (load && !load->isDone()) {
        engine.Step(kFrame);
    }
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine.Find("Intruder"), nullptr);
}

// Two stages are covered. 1e39 and 1e300 exceed the largest float, about 3.4e38, and are refused
// while reading. 3e38 and 1e15 do fit a float and get past the reader, so physics has to apply its
// own limits in metres.
TEST_F(HostileScenes, NumbersThatDoNotFitTheirFieldAreErrorsAndNeverReachPhysics) {
    engine::LogCapture log;
    ASSERT_TRUE(LoadHostile(R"({"objects": [
        {"name": "Far", "position": [1e39, 0, 0]},
        {"name": "Edge", "position": [3e38, 0, 0],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Huge", "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 1e15}},
            {"type": "hostile.Gauge", "fields": {"level": -1e39, "offset": [0, 1e300, 0]}}]},
        {"name": "Ball", "position": [0, 5, 0], "components": [
            {"type": "SphereCollider"}, {"type": "Rigidbody"}]}]})"));
    EXPECT_TRUE(log.ContainsPart(
        SceneFile() + ": Far: position: expected [x, y, z] of numbers that fit a float"));
    EXPECT_TRUE(log.ContainsPart(SceneFile() +
                                 ": Huge: hostile.Gauge.level: the number -1e+39 does not fit"));
    EXPECT_TRUE(log.ContainsPart("Huge: hostile.Gauge.offset: expected [x, y, z]"));
    const auto& gauge = *engine.Find("Huge")->GetComponent<hostile::Gauge>();
    EXPECT_FLOAT_EQ(gauge.level, 1.0F) << "a number that does not fit keeps the default";
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
    }
    EXPECT_TRUE(log.ContainsPart("beyond 10000 m; the collider is left out"));
    EXPECT_TRUE(log.ContainsPart("lies beyond 100000 m from the origin"));
    EXPECT_LT(engine.Find("Ball")->transform().position().y, 5.0F) << "the world still runs";
    // Setting positions from code goes around the checks on files. Squaring such coordinates
    // overflows a float, so distances become infinite.
    engine.Find("Edge")->transform().SetPosition({-3e38F, 1e38F, 0});
    engine.Find("Ball")->transform().SetPosition({0, 3e38F, 0});
    // Nothing is expected afterwards; the test passes if these steps finish without a crash or a
    // hang.
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
    }
}

// The first value is the largest int, so it fits the field's type and just the limit of 50 refuses
// it. A negative count is refused as well, and both objects keep the default of 2. The third sits
// exactly on the limit and is accepted.
TEST_F(HostileScenes, CountsBeyondTheirLimitAreRefusedWhenRead) {
    engine::LogCapture log;
    ASSERT_TRUE(LoadHostile(R"({"objects": [
        {"name": "A", "components": [{"type": "hostile.Gauge", "fields": {"copies": 2147483647}}]},
        {"name": "B", "components": [{"type": "hostile.Gauge", "fields": {"copies": -1}}]},
        {"name": "C", "components": [{"type": "hostile.Gauge", "fields": {"copies": 50}}]}]})"));
    EXPECT_TRUE(
        log.ContainsPart("A: hostile.Gauge.copies: expected a count from 0 to 50, got "
                         "number 2147483647"));
    EXPECT_TRUE(log.ContainsPart("B: hostile.Gauge.copies: expected a count from 0 to 50"));
    EXPECT_EQ(engine.Find("A")->GetComponent<hostile::Gauge>()->copies, 2);
    EXPECT_EQ(engine.Find("B")->GetComponent<hostile::Gauge>()->copies, 2);
    EXPECT_EQ(engine.Find("C")->GetComponent<hostile::Gauge>()->copies, 50);
}

}  // namespace
