/*
 * Checks that a class's execution-order marker decides when its callbacks run. Two behaviours on
 * one object append to a shared list, and the test reads the order back after waking the object
 * and stepping one frame.
 */
#include <gtest/gtest.h>

#include "gamekit/ExecutionOrder.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"

namespace {

std::vector<std::string> calls;

struct Plain : engine::Behaviour {
    void Awake() override { calls.push_back("plain awake"); }
    void Update() override { calls.push_back("plain update"); }
};

struct Marked : engine::Behaviour {
    static inline const ExecutionOrderAttribute executionOrder{
        eExecutionOrderBase::AnalyticsManager};
    void Awake() override { calls.push_back("marked awake"); }
    void Update() override { calls.push_back("marked update"); }
};

TEST(ExecutionOrder, TheMarkerRunsAClassEarlierInEveryPhase) {
    EXPECT_EQ(RegisterGameType<Marked>().executionOrder, -200);
    EXPECT_EQ(RegisterGameType<Plain>().executionOrder, 0);
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Both");
    // Inactive while it is filled, the object holds back both Awakes until SetActive(true). Plain
    // is added first, so Marked can come first only through its order, -200 against 0.
    object.SetActive(false);
    object.AddComponent<Plain>();
    object.AddComponent<Marked>();
    object.SetActive(true);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"marked awake", "plain awake", "marked update",
                                               "plain update"}));
}

}  // namespace
