/*
 * Checks the helpers that tidy collections: dropping empty entries from lists and dictionaries,
 * and making sure an optional dictionary exists and is empty. The two clean-ups differ on a
 * destroyed object: the list keeps its entry, while the dictionary drops it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "sdk/Utils.h"

namespace {

using BrimoSDKSlim::Utils;
using engine::GameObject;
using engine::Ref;

TEST(ClearNullInList, RemovesUnsetEntriesAndKeepsTheOthersInOrder) {
    engine::Engine engine;
    GameObject& a = engine.CreateGameObject("a");
    GameObject& b = engine.CreateGameObject("b");
    std::vector<Ref<GameObject>> list = {a, nullptr, b, nullptr};
    Utils::ClearNullInList(list);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].get(), &a);
    EXPECT_EQ(list[1].get(), &b);

    // The helper is not tied to engine references; a list of shared pointers is cleaned in the
    // same way.
    auto shared = std::make_shared<int>(1);
    std::vector<std::shared_ptr<int>> pointers = {nullptr, shared, nullptr};
    Utils::ClearNullInList(pointers);
    EXPECT_EQ(pointers, std::vector<std::shared_ptr<int>>{shared});
}

TEST(ClearNullInList, ADestroyedObjectIsNoPlainNullAndStays) {
    engine::Engine engine;
    GameObject& gone = engine.CreateGameObject("gone");
    std::vector<Ref<GameObject>> list = {gone};
    engine.Destroy(gone);
    engine.Step(1.0 / 60.0);
    // The reference already reads as null here, yet its entry survives the call below. An entry
    // counts as null for the list only if it was never set, not because its object is gone.
    ASSERT_EQ(list[0].get(), nullptr);
    Utils::ClearNullInList(list);
    EXPECT_EQ(list.size(), 1U);
}

TEST(ClearNullInDic, DropsTheKeysOfNullAndDestroyedValues) {
    engine::Engine engine;
    GameObject& kept = engine.CreateGameObject("kept");
    GameObject& gone = engine.CreateGameObject("gone");
    std::unordered_map<std::string, Ref<GameObject>> pool = {
        {"kept", kept}, {"unset", nullptr}, {"gone", gone}};
    engine.Destroy(gone);
    engine.Step(1.0 / 60.0);
    // Of the three entries, unset holds no object and gone holds a destroyed one, so only kept
    // remains.
    Utils::ClearNullInDic(&pool);
    ASSERT_EQ(pool.size(), 1U);
    EXPECT_EQ(pool.at("kept").get(), &kept);

    std::map<int, Ref<GameObject>> empty;
    Utils::ClearNullInDic(&empty);
    // The map type is spelled out because it cannot be deduced from nullptr; a null dictionary is
    // accepted and ignored.
    Utils::ClearNullInDic<std::map<int, Ref<GameObject>>>(nullptr);
    EXPECT_TRUE(empty.empty());
}

TEST(InitAndClearDic, MakesAMissingDictionaryAndEmptiesAnExistingOne) {
    // An optional without a value plays the missing dictionary; afterwards it must hold an empty
    // map.
    std::optional<std::map<int, std::string>> missing;
    Utils::InitAndClearDic(missing);
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->empty());

    std::optional<std::map<int, std::string>> filled = std::map<int, std::string>{{1, "one"}};
    Utils::InitAndClearDic(filled);
    EXPECT_TRUE(filled->empty());
}

}  // namespace
