/*
 * Covers the ways to call a method by its name: delayed and repeating calls, messages to a
 * GameObject and bound events. They all find methods through the table that Target fills in
 * Operations. Target records each call, some with the frame number, so the tests compare plain
 * lists of strings for order and timing.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/BoundEvent.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

using engine::Engine;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Target : public engine::Behaviour {
public:
    std::vector<std::string> calls;

    // Links the names to methods. A method left out here can't be reached by name, even if it
    // exists.
    static void Operations(engine::OperationTable& table) {
        table.Add("Ping", &Target::Ping);
        table.Add("Pong", &Target::Pong);
        table.Add("LoadLevel", &Target::LoadLevel);
        table.Add("Scale", &Target::Scale);
    }
    void Ping() { calls.push_back("Ping@" + std::to_string(time().frameCount())); }
    void Pong() { calls.push_back("Pong@" + std::to_string(time().frameCount())); }
    void LoadLevel(int index) { calls.push_back("LoadLevel " + std::to_string(index)); }
    void Scale(float factor) { calls.push_back("Scale " + std::to_string(factor)); }
};

// Has no operations, so a message must pass it by without an error.
class Bystander : public engine::Behaviour {};

class CallsByName : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // The engine has to be declared first, because the two references below are initialised from
    // it.
    Engine engine;
    GameObject& object = engine.CreateGameObject("Target");
    Target& target = object.AddComponent<Target>();
};

// At 60 frames a second, 0.05 s is due in frame 3 and 0.1 s in frame 6. Pong was scheduled before
// the second Ping, so it goes first within frame 6.
TEST_F(CallsByName, DelayedCallsRunInDueOrder) {
    target.Invoke("Pong", 0.1);
    target.Invoke("Ping", 0.05);
    target.Invoke("Ping", 0.1);
    EXPECT_TRUE(target.IsInvoking("Pong"));
    Frames(6);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Ping@3", "Pong@6", "Ping@6"}))
        << "ties keep the order they were made in";
    EXPECT_FALSE(target.IsInvoking());
}

// Due times are counted from the previous due time, not from the frame that ran the call. The
// first call is due at 0 and runs in frame 1, yet the next comes at 0.5 s in frame 30, not 31.
TEST_F(CallsByName, RepeatingCallsKeepTheirRhythmAndCanBeCancelled) {
    target.InvokeRepeating("Ping", 0.0, 0.5);
    Frames(61);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Ping@1", "Ping@30", "Ping@60"}));
    target.CancelInvoke("Ping");
    Frames(60);
    EXPECT_EQ(target.calls.size(), 3U);
}

TEST_F(CallsByName, DelayedCallsStandStillAtTimeScaleZero) {
    target.Invoke("Ping", 0.05);
    engine.time().SetTimeScale(0.0F);
    Frames(50);
    EXPECT_TRUE(target.calls.empty());
    engine.time().SetTimeScale(1.0F);
    Frames(3);
    // Frames are still counted while time stands still: 50 frozen ones plus the 3 that make up
    // 0.05 s.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Ping@53"}));
}

TEST_F(CallsByName, DelayedCallsDieWithTheirTarget) {
    target.Invoke("Ping", 0.1);
    target.InvokeRepeating("Pong", 0.1, 0.1);
    engine.Destroy(object);
    Frames(10);
    EXPECT_EQ(engine.delayedCalls().size(), 0U);
}

TEST_F(CallsByName, BadNamesAreRefusedWithALogLine) {
    engine::LogCapture log;
    target.Invoke("Nope", 0.1);
    // An interval of zero would make the call due again at once, without end.
    target.InvokeRepeating("Ping", 0.0, 0.0);
    EXPECT_FALSE(target.IsInvoking());
    EXPECT_TRUE(log.ContainsPart("Nope couldn't be scheduled"));
    EXPECT_TRUE(log.ContainsPart("needs an interval above zero"));
}

TEST_F(CallsByName, MessagesReachEveryComponentThatHasTheOperation) {
    Target& second = object.AddComponent<Target>();
    object.AddComponent<Bystander>();
    object.SendMessage("LoadLevel", 3);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"LoadLevel 3"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"LoadLevel 3"}));

    engine::LogCapture log;
    object.SendMessage("Missing");
    EXPECT_TRUE(log.Contains("SendMessage Missing has no receiver! (Target)"));
    object.SendMessage("Missing", {}, engine::SendMessageOptions::DontRequireReceiver);
    // Still the one line from the first attempt, so the option silenced the second.
    EXPECT_EQ(log.Lines().size(), 1U);

    object.SendMessage("LoadLevel", std::string("three"));
    EXPECT_TRUE(log.Contains("Operation LoadLevel takes an int argument, not \"three\""));
    // The wrong argument type stops the call itself, so the list keeps its single entry.
    EXPECT_EQ(target.calls.size(), 1U);
}

TEST_F(CallsByName, BoundEventsCallOperationsWithTheirConstant) {
    engine::BoundEvent click;
    // A target may be a GameObject or a component. The whole number 4 is accepted for the float
    // parameter of Scale.
    click.calls.push_back({&object, "", "LoadLevel", 2});
    click.calls.push_back({&target, "", "Scale", 4});
    int listened = 0;
    click.AddListener([&listened] { ++listened; });
    click.Invoke();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"LoadLevel 2", "Scale 4.000000"}));
    EXPECT_EQ(listened, 1);

    // From here on object and target may no longer exist, so the test reads nothing but its own
    // counter.
    engine.Destroy(object);
    engine.Step(kFrame);
    click.Invoke();
    EXPECT_EQ(listened, 2) << "calls to a destroyed target are skipped";
}

}  // namespace
