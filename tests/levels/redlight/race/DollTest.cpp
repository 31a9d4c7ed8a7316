/*
 * Checks that the doll's pose follows the light events and that she stops listening once
 * destroyed. The race is stepped from one light change to the next and the pose is read after
 * each. The events are static members of the handler, shared by all listeners, so the second test
 * counts the listeners and adds one of its own.
 */
#include <gtest/gtest.h>

#include "levels/redlight/Doll.h"
#include "tests/levels/redlight/race/RaceScene.h"

namespace race_test {
namespace {

// Another listener of the lights, to show it keeps hearing them after the doll has gone.
class Ear : public engine::Behaviour {
public:
    int reds = 0;
};

using DollLight = Race;

TEST_F(DollLight, WatchesOnRedAndSingsWhenTheSongStartsAgain) {
    Tap();
    Frames(2);
    EXPECT_EQ(DollPose(), "Standing") << "the first green is not announced";
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    // On red the pose is read one frame after the state changes; on green it is already expected
    // in the same frame.
    Frames(1);
    EXPECT_EQ(DollPose(), "Watching");
    ASSERT_TRUE(StepUntilState(GameState::Play));
    EXPECT_EQ(DollPose(), "Singing");
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    Frames(1);
    EXPECT_EQ(DollPose(), "Watching");
}

TEST_F(DollLight, StopsListeningWhenDestroyedAndLeavesOtherListenersBe) {
    Ear& ear = engine->CreateGameObject("Ear").AddComponent<Ear>();
    const auto earId = RLightGLight_Handler::OnRedLightActivate.Add(ear, [&ear] { ++ear.reds; });
    // Counted with the ear already added, so a drop of exactly one in each event is the doll's own
    // listener going.
    const std::size_t reds = RLightGLight_Handler::OnRedLightActivate.listenerCount();
    const std::size_t greens = RLightGLight_Handler::OnGreenLightActivate.listenerCount();
    engine->Destroy(*Object("Doll").GetComponent<Doll>());
    Frames(1);
    EXPECT_EQ(RLightGLight_Handler::OnRedLightActivate.listenerCount(), reds - 1);
    EXPECT_EQ(RLightGLight_Handler::OnGreenLightActivate.listenerCount(), greens - 1);

    Tap();
    ASSERT_TRUE(StepUntilState(GameState::Paused));
    Frames(1);
    EXPECT_EQ(ear.reds, 1);
    EXPECT_EQ(DollPose(), "Standing") << "nobody turns the doll any more";
    // The event outlives this test, and the ear's callback holds a reference to the ear, so it is
    // taken off while the ear still exists.
    RLightGLight_Handler::OnRedLightActivate.Remove(earId);
}

}  // namespace
}  // namespace race_test
