/*
 * Checks the life of a Singleton behaviour: which copy wins, how it outlives a scene, and how the
 * accessor finds or makes one. The fixture writes two scenes to a temporary folder, Menu with two
 * Jukeboxes and Level with none, and loads them by index. The static instance pointer is the state
 * that the scene objects, the accessor and the shutdown path share.
 */
#include <gtest/gtest.h>

#include "gamekit/Singleton.h"
#include "platform/engine/core/TypeOf.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

using engine::Engine;
using engine::GameObject;

// Global names, as the game's own managers have.
class Jukebox : public Singleton<Jukebox> {
public:
    // Counts the created events, so a winner that is set up twice shows as 2.
    int created = 0;
    void OnCreatedEvent() override { ++created; }
};

class Companion : public engine::Behaviour {};

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Singletons : public ::testing::Test {
protected:
    // Returns a value so that it can run as a member initialiser, between the folder's creation
    // and the engine's. Scene indices follow build.json: 0 is Menu and 1 is Level.
    bool WriteAssets() const {
        engine::RegisterType<Jukebox>();
        engine::RegisterType<Companion>();
        assets.Write("build.json", R"({"scenes": ["Menu", "Level"]})");
        assets.Write("scenes/Menu.json", R"({"objects": [
            {"name": "Holder", "children": [
                {"name": "Music", "components": [
                    {"type": "Jukebox", "fields": {"DontDestroyLoad": true}}]}]},
            {"name": "Second Music", "components": [
                {"type": "Jukebox"}, {"type": "Companion"}]}]})");
        assets.Write("scenes/Level.json", R"({"objects": [{"name": "Floor"}]})");
        return true;
    }

    void Load(int index) { testing_support::LoadScene(engine, index, kFrame); }

    // Members are initialised in declaration order: the folder must exist before the files are
    // written, and the files before the engine is given the folder.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(Singletons, TheFirstCopyWinsAndALaterOneRemovesItsWholeObject) {
    Load(0);
    Jukebox* first = Jukebox::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Music");
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(engine.Find("Second Music"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Companion>().size(), 0U) << "its other components go too";
    EXPECT_EQ(engine.FindObjectsOfType<Jukebox>().size(), 1U);
}

TEST_F(Singletons, AKeptManagerMovesToTheTopAndSurvivesSceneChanges) {
    Load(0);
    Jukebox* kept = Jukebox::Instance();
    // Music starts as a child of Holder. It has to leave that parent, or it would be destroyed
    // along with Holder when the scene changes.
    EXPECT_EQ(kept->transform().parent(), nullptr);
    EXPECT_TRUE(kept->DontDestroyLoad);
    Load(1);
    EXPECT_EQ(Jukebox::Instance(), kept);
    EXPECT_EQ(engine.Find("Holder"), nullptr);
    Load(0);
    EXPECT_EQ(Jukebox::Instance(), kept);
    // Reloading Menu brings in two more Jukeboxes, Music and Second Music, and both must give way
    // to the kept one.
    EXPECT_EQ(engine.FindObjectsOfType<Jukebox>().size(), 1U)
        << "the copy in the reloaded scene removed itself";
}

TEST_F(Singletons, TheAccessorMakesAMissingInstanceOnce) {
    engine::LogCapture log;
    EXPECT_TRUE(Jukebox::IsInstanceNull());
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "[Singleton] Jukebox");
    EXPECT_TRUE(log.Contains(
        "[Singleton] An instance of 'Jukebox' was created: [Singleton] Jukebox (GameObject)"));
    EXPECT_EQ(Jukebox::Instance(), made);
    // The second Instance() call returns the stored object without making or logging anything, so
    // the creation line stays alone.
    EXPECT_EQ(log.Lines().size(), 1U);
    EXPECT_FALSE(Jukebox::IsInstanceNull());
}

TEST_F(Singletons, ASearchFindsAnUnregisteredInstanceAndMayLogIt) {
    Load(1);
    GameObject& object = engine.CreateGameObject("Late Music");
    object.AddComponent<Jukebox>().SetIsSingletonLogsEnabled(true);
    // With the stored pointer cleared, Instance() has to search the scene. It must come back with
    // Late Music rather than make a new object.
    Jukebox::s_Instance.Reset();
    engine::LogCapture log;
    EXPECT_EQ(Jukebox::Instance(), object.GetComponent<Jukebox>());
    EXPECT_TRUE(log.Contains("[Singleton] Found instance of 'Jukebox': Late Music"));
}

TEST_F(Singletons, NothingIsMadeWhileTheApplicationQuits) {
    // A local class cannot use the function's ordinary local variables, so the callback hands its
    // results out through statics.
    static bool asked = false;
    static Jukebox* answer = nullptr;
    struct AsksOnQuit : engine::Behaviour {
        void OnApplicationQuit() override {
            asked = true;
            answer = Jukebox::Instance();
        }
    };
    engine.CreateGameObject("Asker").AddComponent<AsksOnQuit>();
    engine::LogCapture log;
    engine.Shutdown();
    EXPECT_TRUE(asked);
    // An object created during shutdown would have no one left to clean it up, so the accessor
    // answers null and logs the reason.
    EXPECT_EQ(answer, nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] IsQuitting Instance 'Jukebox' is null, returning."));
}

}  // namespace
