/*
 * Checks a registry of services found by type and a list of pumps, functions the engine runs in
 * each frame before Update. Pumps and a recording behaviour append words to one shared list, so
 * the order of work in a frame can be compared as a whole. The later tests change the pumps during
 * a run and let one throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"

namespace {

// Empty because just its type, used as the key, and its address matter.
struct Network {};

class UpdateRecorder : public engine::Behaviour {
public:
    // Must be set before the first frame, since Update uses it without a check.
    std::vector<std::string>* order = nullptr;
    void Update() override { order->push_back("Update"); }
};

class ServicesInAFrame : public ::testing::Test {
protected:
    engine::OutsideServices& services() { return engine.System<engine::OutsideServices>(); }

    engine::Engine engine;
    std::vector<std::string> order;
};

TEST_F(ServicesInAFrame, AProvidedServiceIsFoundByItsTypeUntilWithdrawn) {
    Network network;
    EXPECT_EQ(services().Find<Network>(), nullptr);
    services().Provide(&network);
    EXPECT_EQ(services().Find<Network>(), &network);
    // The type has to be written out, because it cannot be deduced from nullptr.
    services().Provide<Network>(nullptr);
    EXPECT_EQ(services().Find<Network>(), nullptr);
}

TEST_F(ServicesInAFrame, PumpsRunOnceAFrameBeforeUpdateInTheOrderAdded) {
    engine.CreateGameObject("Recorder").AddComponent<UpdateRecorder>().order = &order;
    services().AddPump("first", [this] { order.push_back("first"); });
    services().AddPump("second", [this] { order.push_back("second"); });
    engine.Step(0.02);
    engine.Step(0.02);
    EXPECT_EQ(order,
              (std::vector<std::string>{"first", "second", "Update", "first", "second", "Update"}));
}

TEST_F(ServicesInAFrame, PumpsChangedWhileRunningTakeEffectAsDocumented) {
    // Declared first and captured by reference: the first pump needs an id that exists only after
    // the second has been added.
    engine::OutsideServices::PumpId second = 0;
    services().AddPump("first", [&] {
        order.push_back("first");
        services().RemovePump(second);
        services().AddPump("late", [this] { order.push_back("late"); });
    });
    second = services().AddPump("second", [this] { order.push_back("second"); });
    engine.Step(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}))
        << "removed during the run, added for later";
    order.clear();
    engine.Step(0.02);
    // The first pump runs again and adds another "late", but that one would have its turn in a
    // third frame, so the word appears once.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

TEST_F(ServicesInAFrame, AFailingPumpIsLoggedByNameAndTheOthersRun) {
    services().AddPump("ad callbacks", [] { throw std::runtime_error("queue broke"); });
    services().AddPump("web", [this] { order.push_back("web"); });
    engine::LogCapture log;
    engine.Step(0.02);
    EXPECT_TRUE(log.ContainsPart("queue broke (in the frame work of ad callbacks)"));
    EXPECT_EQ(order, (std::vector<std::string>{"web"}));
    // A pump that throws is not removed; it stays in the list for the next frame.
    EXPECT_EQ(services().pumpCount(), 2u);
}

}  // namespace
