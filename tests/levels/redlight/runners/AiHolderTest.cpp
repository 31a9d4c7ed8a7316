/*
 * Checks how the holder fills a level with runners and how it steers them afterwards. Each test
 * describes a scene through Options, loads it, and compares the holder's list and its runners with
 * the places the scene helpers hand out. The last test instead covers the authoring helpers, which
 * read start places from child objects and mark them with cubes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/MeshFilter.h"
#include "tests/levels/redlight/runners/RaceScene.h"

namespace {

using race_scene::Options;
using race_scene::RaceScene;

// A tuple brings the ordering that std::set needs. The comparison is exact, with no tolerance, so
// it suits positions that are copied and not computed.
std::tuple<float, float, float> Key(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

// Equal points collapse into one key, so a set smaller than its source list means that two runners
// share a place.
std::set<std::tuple<float, float, float>> Points(const std::vector<engine::Vector3>& points) {
    std::set<std::tuple<float, float, float>> keys;
    for (const engine::Vector3& point : points) {
        keys.insert(Key(point));
    }
    return keys;
}

// The first `count` start places of the test scene, to compare with where the runners ended up;
// EndPositions does the same for their targets.
std::vector<engine::Vector3> Placements(int count) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(race_scene::Placement(i));
    }
    return points;
}

std::vector<engine::Vector3> EndPositions(int count) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(race_scene::EndPosition(i));
    }
    return points;
}

// The parameter is the scene's random seed, so the checks have to hold for different draws and
// cannot expect a particular runner at a particular place.
class Spawning : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Spawning, PlacementsRunningOutLimitTheCrowd) {
    RaceScene scene({.aiCount = 8, .placements = 5, .endPositions = 8, .seed = GetParam()});
    scene.Load();

    // Fatal on a mismatch, because the loop below reads runners 0 to 4.
    ASSERT_EQ(scene.holder->aiCharacters.size(), 5U) << "one runner per start place";
    EXPECT_TRUE(scene.holder->aiCharactersPlacements.empty());
    EXPECT_EQ(scene.engine.FindObjectsOfType<RLightGLight_Handler>().size(), 1U)
        << "the holder read the level's own driver, made no other";
    // Runner i is named 2 * (i + 1), padded to three digits: the first is "002" and the fifth
    // "010".
    const std::vector<std::string> names = {"002", "004", "006", "008", "010"};
    std::vector<engine::Vector3> starts;
    std::vector<engine::Vector3> targets;
    for (std::size_t i = 0; i < 5; ++i) {
        const MoveAi& runner = scene.Runner(i);
        EXPECT_EQ(runner.gameObject().name(), names[i]);
        EXPECT_EQ(runner.transform().parent(), &scene.holder->transform());
        EXPECT_TRUE(runner.gameObject().activeInHierarchy());
        EXPECT_EQ(runner.characterState, AiCharacterState::Idle);
        EXPECT_GE(runner.movementSpeed, 0.7F);
        EXPECT_LE(runner.movementSpeed, 4.0F);
        starts.push_back(runner.transform().position());
        targets.push_back(runner.target);
    }
    const auto startSet = Points(starts);
    EXPECT_EQ(startSet.size(), 5U) << "no two runners share a start place";
    // std::ranges::includes needs sorted input, which the sets provide. Five distinct starts out
    // of five places mean that every place is taken.
    EXPECT_TRUE(std::ranges::includes(Points(Placements(5)), startSet));
    const auto targetSet = Points(targets);
    EXPECT_EQ(targetSet.size(), 5U) << "each runner has its own end position";
    // Eight end positions serve five runners, so three stay unused and only membership can be
    // checked.
    EXPECT_TRUE(std::ranges::includes(Points(EndPositions(8)), targetSet));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Spawning, ::testing::Values(1U, 2U, 3U));

TEST(AiHolder, SpawnsAiCountRunnersAndKeepsThePlacesLeft) {
    RaceScene scene({.aiCount = 3, .placements = 5});
    scene.Load();
    EXPECT_EQ(scene.holder->aiCharacters.size(), 3U);
    // Each spawned runner uses up its place: 5 places less 3 runners leaves 2.
    EXPECT_EQ(scene.holder->aiCharactersPlacements.size(), 2U);
}

TEST(AiHolder, WithoutTemplatesNobodyIsSpawned) {
    // Capturing begins before the load so that a message logged while the scene starts is caught.
    engine::LogCapture log;
    RaceScene scene({.templates = {}});
    scene.Load();
    EXPECT_TRUE(scene.holder->aiCharacters.empty());
    EXPECT_TRUE(log.ContainsPart("AiHolder has no templateAi; no runners are spawned"));
}

TEST(AiHolder, RunnersStandStillUntilTheyAreToldToRun) {
    RaceScene scene({.aiCount = 3, .placements = 3});
    scene.Load();
    std::vector<engine::Vector3> starts;
    for (std::size_t i = 0; i < 3; ++i) {
        starts.push_back(scene.Runner(i).transform().position());
    }
    scene.Seconds(1.0);
    for (std::size_t i = 0; i < 3; ++i) {
        // Exact equality is right here, since an idle runner must not drift at all.
        EXPECT_EQ(scene.Runner(i).transform().position(), starts[i]);
    }

    scene.holder->ChangeAiCharactersState(AnimType::Walk);
    scene.Seconds(0.5);
    for (std::size_t i = 0; i < 3; ++i) {
        const MoveAi& runner = scene.Runner(i);
        EXPECT_EQ(runner.characterState, AiCharacterState::Move);
        // Speeds vary between runners, so the test asks only that each one got closer to its
        // target, not how far it went.
        EXPECT_LT(engine::Vector3::Distance(runner.transform().position(), runner.target),
                  engine::Vector3::Distance(starts[i], runner.target))
            << runner.gameObject().name() << " heads for its end position";
    }
}

TEST(AiHolder, ARemovedRunnerNoLongerHearsTheLights) {
    RaceScene scene({.aiCount = 3, .placements = 3});
    scene.Load();
    MoveAi& first = scene.Runner(0);
    MoveAi& finished = scene.Runner(1);
    MoveAi& last = scene.Runner(2);

    scene.holder->RemoveCharacterFromList(finished.gameObject());
    ASSERT_EQ(scene.holder->aiCharacters.size(), 2U);
    // Handlers that walk the list depend on its order, so a removal has to close the gap without
    // reshuffling.
    EXPECT_EQ(scene.holder->aiCharacters[0], &first) << "the others keep their order";
    EXPECT_EQ(scene.holder->aiCharacters[1], &last);

    scene.holder->ChangeAiCharactersState(AnimType::Walk);
    EXPECT_EQ(first.characterState, AiCharacterState::Move);
    // The removed runner still exists and keeps its last state; it just misses the change sent to
    // the list.
    EXPECT_EQ(finished.characterState, AiCharacterState::Idle);

    engine::LogCapture log;
    // Removing a runner a second time leaves the list alone, and so does passing an object that
    // was never a runner, which is also logged by name.
    scene.holder->RemoveCharacterFromList(finished.gameObject());
    scene.holder->RemoveCharacterFromList(*scene.player);
    EXPECT_EQ(scene.holder->aiCharacters.size(), 2U);
    EXPECT_TRUE(log.ContainsPart("Player is not a runner"));
}

TEST(AiHolder, AuthoringReadsThePlacesFromItsChildrenAndMarksThem) {
    RaceScene scene({.aiCount = 0});
    scene.Load();
    engine::GameObject& area = scene.engine.CreateGameObject("Start Area");
    area.transform().SetPosition({10.0F, 0.0F, 5.0F});
    engine::GameObject& layout = scene.engine.CreateGameObject("Layout", &area.transform());
    // Switched off before the component is added, so the holder does not wake and the authoring
    // methods are tested on their own.
    layout.SetActive(false);
    auto& holder = layout.AddComponent<AiHolder>();
    // A leftover entry, far from the real places, shows that GetPlacementsInList replaces the list
    // and does not append to it.
    holder.aiCharactersPlacements = {{99.0F, 0.0F, 99.0F}};
    for (const float x : {3.0F, -1.0F, 0.0F}) {
        scene.engine.CreateGameObject("Place", &layout.transform())
            .transform()
            .SetLocalPosition({x, 0.0F, 1.0F});
    }

    holder.GetPlacementsInList();
    // The area's position is added to each local one: (10, 0, 5) and (3, 0, 1) give (13, 0, 6).
    const std::vector<engine::Vector3> expected = {
        {13.0F, 0.0F, 6.0F}, {9.0F, 0.0F, 6.0F}, {10.0F, 0.0F, 6.0F}};
    EXPECT_EQ(holder.aiCharactersPlacements, expected) << "world positions, in child order";

    holder.CreatePlacePoint();
    std::vector<engine::Vector3> marks;
    for (const engine::MeshFilter* cube : scene.engine.FindObjectsOfType<engine::MeshFilter>()) {
        // Picks the marks out by name, as other objects in the scene may have meshes too.
        if (cube->name() == "Place Point") {
            EXPECT_NE(cube->sharedMesh, nullptr);
            marks.push_back(cube->transform().position());
        }
    }
    EXPECT_EQ(marks, expected);
}

}  // namespace
