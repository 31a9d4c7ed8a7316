/*
 * Checks the small general helpers: flipping a flag, counting an enumeration's members, quitting,
 * painting a mesh and placing a resource in the scene. Several of them take no engine argument and
 * work on the one that exists at the time, so the tests create an engine where the helper needs it
 * and leave it out to see what happens without one.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EnumInfo.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Mesh.h"
#include "sdk/ResourcesObject.h"
#include "sdk/Utils.h"
#include "tests/support/TempFolder.h"

namespace sdk_test {

enum class Weather { Sun, Rain, Snow };
// Never registered, so that the length of an unknown enumeration can be asked for.
enum class Unlisted { One };

}  // namespace sdk_test

namespace {

using BrimoSDKSlim::Utils;

TEST(Utils, ToggleBoolFlipsBothWays) {
    bool flag = false;
    Utils::ToggleBool(flag);
    EXPECT_TRUE(flag);
    Utils::ToggleBool(flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Utils::GetFuncName("LevelCompleted"), "LevelCompleted");
}

TEST(Utils, GetEnumLengthCountsARegisteredEnumerationsMembers) {
    constexpr std::array<std::string_view, 3> kNames = {"Sun", "Rain", "Snow"};
    // The count comes from this registration, since C++ cannot list an enumeration's members
    // itself: three names give a length of 3.
    engine::RegisterEnum<sdk_test::Weather>(kNames);
    EXPECT_EQ(Utils::GetEnumLength<sdk_test::Weather>(), 3);

    engine::LogCapture log;
    EXPECT_EQ(Utils::GetEnumLength<sdk_test::Unlisted>(), 0);
    EXPECT_TRUE(
        log.Contains("Utils-GetEnumLength: sdk_test.Unlisted is not a registered enumeration"));
}

TEST(Utils, QuitApplicationEndsTheRunThroughTheEngine) {
    Utils::QuitApplication();  // No engine: nothing to quit, and no crash.
    // From here on Utils finds this engine without being handed it, so the same call now sets its
    // quit request.
    engine::Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    Utils::QuitApplication();
    EXPECT_TRUE(engine.quitRequested());
}

TEST(Utils, SetVertexColorPaintsEveryVertexAndTellsTheRendererToRebuild) {
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Taken after the vertices are set, so the later growth is due to the painting alone.
    const std::uint64_t before = mesh.version();
    const engine::Color paint{0.9F, 0.3F, 0.1F, 1.0F};
    Utils::SetVertexColor(paint, mesh);
    // No colours were set beforehand; the list must come out with one for each of the four
    // vertices.
    ASSERT_EQ(mesh.colors.size(), 4U);
    for (const engine::Color& color : mesh.colors) {
        EXPECT_EQ(color.r, paint.r);
        EXPECT_EQ(color.g, paint.g);
        EXPECT_EQ(color.b, paint.b);
    }
    EXPECT_GT(mesh.version(), before);

    engine::Mesh copy;
    copy.CopyFrom(mesh);
    EXPECT_EQ(copy.colors.size(), 4U) << "a run-time copy keeps its colours";
}

TEST(Utils, InstantiateResourcesObjectPlacesANewCopyOfTheResource) {
    engine::RegisterEngineTypes();
    testing_support::TempFolder assets;
    // The child Lid is there so that a child count of 1 shows the whole tree was built, not just
    // its root.
    assets.Write("resources/Props/Crate.json",
                 R"({"name": "Crate", "children": [{"name": "Lid"}]})");
    engine::Engine engine{{.assetsFolder = assets.path()}};

    BrimoSDKSlim::ResourcesObject crate;
    crate.Path("Props/Crate");
    engine::GameObject* first = Utils::InstantiateResourcesObject(crate);
    engine::GameObject* second = Utils::InstantiateResourcesObject(crate);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each call makes an object of its own; the loaded resource is not handed out itself.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().childCount(), 1U);

    engine::LogCapture log;
    BrimoSDKSlim::ResourcesObject missing;
    // Path with an argument sets the path. Nothing is stored under this one, so the result is null
    // and a line is logged.
    missing.Path("Props/Nothing");
    EXPECT_EQ(Utils::InstantiateResourcesObject(missing), nullptr);
    EXPECT_FALSE(log.Lines().empty()) << "a missing resource is logged";
}

}  // namespace
