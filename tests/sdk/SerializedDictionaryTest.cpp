/*
 * Tests dictionaries that a scene stores as two parallel lists, keys and values, and that become
 * maps on load. The fixture writes a temporary assets folder, loads scene Stored and compares the
 * book on the Pools object with known entries. The book is then written out through its own
 * Fields, placed in scene Saved and loaded again, so reading and writing are held to the same
 * expectations. Further tests cover instantiated copies, lists of unequal length and the sharing
 * of an object list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/JsonFieldWriter.h"
#include "platform/engine/scene/SceneManager.h"
#include "sdk/PoolDictionaries.h"
#include "sdk/ResourcesObject.h"
#include "tests/platform/engine/ui/SceneData.h"
#include "tests/support/LogProblems.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace sdk_test {

// Scene files store these keys as numbers: 0 is Coins, 1 is Crates and 2 is Sparks. Reordering the
// names would change what the JSON below means.
enum class PoolKind { Coins, Crates, Sparks };

struct PoolConfig {
    BrimoSDKSlim::ResourcesObject prefab;
    int size = 0;
    void Fields(engine::FieldVisitor& v) {
        v.Field("prefab", prefab);
        v.Field("size", size);
    }
};

// The object pool manager's data, as the SDK's pools keep it in a scene.
class PoolBook : public engine::Behaviour {
public:
    SerializedDictionary<std::string, int> prices;
    DictionaryPoolTypeListSceneObject<PoolKind> pooled;
    DictionaryPoolTypeListTransform<PoolKind> anchors;
    BrimoSDKSlim::DictionaryPoolTypeListPoolConfig<PoolKind, PoolConfig> configs;

    // The same function serves loading and saving, since a visitor may read into the fields or
    // write them out. The names given here are the keys in the scene's "fields" object.
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v.Field("prices", prices);
        v.Field("pooled", pooled);
        v.Field("anchors", anchors);
        v.Field("configs", configs);
    }
};

}  // namespace sdk_test

namespace {

using nlohmann::json;
using sdk_test::PoolBook;
using sdk_test::PoolKind;

constexpr double kFrame = 1.0 / 60.0;

// Both scenes share these four objects. A {"ref": n} in the fields points at one of these ids, and
// Pools has to stay last because SceneWith fills in the component of objects[3].
const json kObjects = json::parse(R"([
    {"name": "Crate A", "id": 2}, {"name": "Crate B", "id": 3}, {"name": "Dock", "id": 4},
    {"name": "Pools", "id": 1, "components": [{"type": "sdk_test.PoolBook", "fields": {}}]}])");

json SceneWith(const json& fields) {
    json objects = kObjects;
    objects[3]["components"][0]["fields"] = fields;
    return {{"objects", objects}};
}

class PoolScenes : public ::testing::Test {
protected:
    // Runs as the initialiser of the member written, and returns a value only so that it can.
    // Scene 0 is Stored and scene 1 is Saved; the file for Saved is not written until a test has
    // something to save.
    bool WriteAssets() const {
        engine::RegisterEngineTypes();
        engine::RegisterType<PoolBook>();
        assets.Write("build.json", R"({"scenes": ["Stored", "Saved"]})");
        assets.Write("scenes/Stored.json", SceneWith(json::parse(R"({
            "prices": {"keyData": ["bell", "door", "bell"], "valueData": [5, 8, 12]},
            "pooled": {"keyData": [1, 0], "valueData": [{"List": [{"ref": 2}, {"ref": 3}]},
                                                        {"List": []}]},
            "anchors": {"keyData": [2], "valueData": [{"ref": 4}]},
            "configs": {"keyData": [1], "valueData": [{"prefab": {"m_Path": "Props/Crate"},
                                                       "size": 6}]}})"))
                                               .dump());
        return true;
    }

    bool Load(int index) { return testing_support::LoadScene(engine, index, kFrame); }
    PoolBook& Book() const { return scene_data::Get<PoolBook>(engine, "Pools"); }
    engine::GameObject* Find(std::string_view name) const { return engine.Find(name); }

    // The book's fields as scene data, its references written as the scene's own ids.
    json Written() const {
        // Translates run-time ids back into the scene's numbers. Dock is entered under the id of
        // its Transform, because anchors holds transforms while pooled holds game objects.
        const std::unordered_map<std::uint64_t, int> ids = {
            {Find("Crate A")->id().Packed(), 2},
            {Find("Crate B")->id().Packed(), 3},
            {Find("Dock")->transform().id().Packed(), 4}};
        // at() throws for an id outside the table, so an unexpected reference fails the test
        // instead of ending up in the saved scene.
        engine::JsonFieldWriter writer([&ids](engine::ObjectId id) -> json {
            return {{"ref", ids.at(id.Packed())}};
        });
        Book().Fields(writer);
        return writer.result();
    }

    // The order of these members matters: the folder must exist before the files are written, and
    // the files before the engine is given the folder. Destruction runs in reverse, so the engine
    // goes before its folder.
    testing_support::TempFolder assets;
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

void ExpectStoredBook(const PoolBook& book, const engine::Engine& engine) {
    // The stored pairs are bell 5, door 8 and bell 12; the third replaces the first, which leaves
    // two entries.
    EXPECT_EQ(book.prices, (std::unordered_map<std::string, int>{{"bell", 12}, {"door", 8}}))
        << "a key stored twice keeps its last value";
    ASSERT_EQ(book.pooled.size(), 2U);
    const SceneObjectList& crates = book.pooled.at(PoolKind::Crates);
    ASSERT_EQ(crates.List->size(), 2U);
    EXPECT_EQ((*crates.List)[0].get(), engine.Find("Crate A"));
    EXPECT_EQ((*crates.List)[1].get(), engine.Find("Crate B"));
    EXPECT_TRUE(book.pooled.at(PoolKind::Coins).List->empty());
    // The file refers to Dock by its object id 4, yet the field receives that object's Transform.
    EXPECT_EQ(book.anchors.at(PoolKind::Sparks).get(), &engine.Find("Dock")->transform());
    EXPECT_EQ(book.configs.at(PoolKind::Crates).prefab.Path(), "Props/Crate");
    EXPECT_EQ(book.configs.at(PoolKind::Crates).size, 6);
}

TEST_F(PoolScenes, DictionariesComeBackFromASceneFileAndSurviveBeingSavedAndLoadedAgain) {
    engine::LogCapture log;
    ASSERT_TRUE(Load(0));
    ExpectStoredBook(Book(), engine);

    // Saved the way the engine writes fields, into a scene of its own, and loaded from there.
    const json saved = Written();
    // Three keys were stored but the map holds two, so a size of 2 shows that the key list was
    // rebuilt from the map.
    EXPECT_EQ(saved["prices"]["keyData"].size(), 2U) << "the map is written, not the old lists";
    assets.Write("scenes/Saved.json", SceneWith(saved).dump());
    ASSERT_TRUE(Load(1));
    ExpectStoredBook(Book(), engine);
    EXPECT_EQ(testing_support::WarningsAndErrors(log), "");
}

TEST_F(PoolScenes, ACopyOfTheObjectCarriesItsDictionaries) {
    ASSERT_TRUE(Load(0));
    // Touches only the map and not keyData, so the copy can have this entry only if the map's
    // present content is carried over.
    Book().prices["fence"] = 3;
    engine::GameObject& copy = engine.Instantiate(*Find("Pools"));
    const PoolBook& copied = *copy.GetComponent<PoolBook>();
    EXPECT_EQ(copied.prices.at("fence"), 3) << "entries added in play are part of the copy";
    EXPECT_EQ(copied.prices.at("bell"), 12);
    // Crate B lies outside the copied object, so the copy refers to the same crate and not to a
    // duplicate.
    EXPECT_EQ((*copied.pooled.at(PoolKind::Crates).List)[1].get(), Find("Crate B"));
}

TEST(SerializedDictionary, ListsOfUnequalLengthPairAsFarAsBothGo) {
    SerializedDictionary<int, std::string> names;
    // Key 3 has no partner in valueData and is dropped. Writing back then fills both lists from
    // the two map entries, so keyData shrinks from 3 to 2.
    names.keyData = {1, 2, 3};
    names.valueData = {"one", "two"};
    names.OnAfterDeserialize();
    EXPECT_EQ(names, (std::unordered_map<int, std::string>{{1, "one"}, {2, "two"}}));
    names.OnBeforeSerialize();
    EXPECT_EQ(names.keyData.size(), 2U);
    EXPECT_EQ(names.valueData.size(), 2U);
}

TEST(SceneObjectList, HoldsTheGivenListItself) {
    auto objects = std::make_shared<SceneObjectList::Objects>();
    const SceneObjectList list(objects);
    // Added through the outer pointer after the list was made; the list sees it because both share
    // one vector.
    objects->emplace_back();
    EXPECT_EQ(list.List.get(), objects.get());
    EXPECT_EQ(list.List->size(), 1U);
    // A default-made list owns an empty vector, so List can be dereferenced without a null check.
    EXPECT_TRUE(SceneObjectList().List->empty());
}

}  // namespace
