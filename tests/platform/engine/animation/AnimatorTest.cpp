/*
 * Runs an Animator through a small walker controller and checks triggers, conditions, exit times,
 * speeds, warnings and resets. The fixture spawns a walker from a template that carries both the
 * Animator and a journal listening to its states. Tests set parameters, step the engine frame by
 * frame, and compare the current state or the journal's entries. A request made through a
 * parameter takes effect at the next step, whereas Play acts immediately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorStateListener.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

using engine::Animator;
using engine::AnimatorStateInfo;
using engine::Engine;
using engine::GameObject;

// Named, so that the template can spell the type: "anim_test.PoseJournal".
namespace anim_test {

// Writes "+State" and "-State" for every state entered and left, and picks the second fall
// when a state tagged "Dead" is entered, as a random-death helper would.
class PoseJournal : public engine::Behaviour, public engine::IAnimatorStateListener {
public:
    std::vector<std::string> entries;

    // On entering, currentStateName() is already the new state. Setting Variant from inside the
    // callback lets the next frame's transitions out of "Dying" choose by it.
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        entries.push_back("+" + animator.currentStateName());
        if (state.IsTag("Dead")) {
            animator.SetInteger("Variant", 2);
        }
    }
    // The exit call comes before the current state changes, so the name is still that of the state
    // being left.
    void OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) override {
        entries.push_back("-" + animator.currentStateName());
    }
};

}  // namespace anim_test

namespace {

using anim_test::PoseJournal;

constexpr double kFrame = 1.0 / 60.0;

// Speed has a gap between its two limits: Walk becomes Run above 2 and Run becomes Walk below 1,
// so 1.5 keeps whichever state is current. Variant starts at neither fall's value, which holds
// "Dying" until something sets it to 1 or more.
constexpr const char* kController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [
        {"name": "Walk", "type": "Trigger"}, {"name": "Stop", "type": "Trigger"},
        {"name": "Greet", "type": "Trigger"}, {"name": "Die", "type": "Trigger"},
        {"name": "Sneaking", "type": "Bool"},
        {"name": "Speed", "type": "Float", "default": 1.5},
        {"name": "Variant", "type": "Int"}],
    "states": [
        {"name": "Idle"}, {"name": "Walk", "speed": 2}, {"name": "Sneak"}, {"name": "Run"},
        {"name": "Greeting", "length": 0.5, "loop": false},
        {"name": "Dying", "tag": "Dead"}, {"name": "FallBack"}, {"name": "FallForward"}],
    "defaultState": "Idle",
    "transitions": [
        {"from": "AnyState", "to": "Dying", "conditions": [{"parameter": "Die"}]},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk"}]},
        {"from": "Idle", "to": "Greeting", "conditions": [{"parameter": "Greet"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Stop"}]},
        {"from": "Walk", "to": "Sneak", "conditions": [{"parameter": "Sneaking"}]},
        {"from": "Sneak", "to": "Walk", "conditions": [{"parameter": "Sneaking", "mode": "IfNot"}]},
        {"from": "Walk", "to": "Run",
         "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 2}]},
        {"from": "Run", "to": "Walk",
         "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 1}]},
        {"from": "Greeting", "to": "Idle", "exitTime": 1, "duration": 0.25},
        {"from": "Dying", "to": "FallBack",
         "conditions": [{"parameter": "Variant", "mode": "Equals", "threshold": 1}]},
        {"from": "Dying", "to": "FallForward",
         "conditions": [{"parameter": "Variant", "mode": "Greater", "threshold": 1}]}]}})";

// The declaration order of the members is their construction order: files before the engine, the
// engine before the walker, and the walker before the references to its components.
class Animators : public ::testing::Test {
protected:
    bool WriteAssets() const {
        engine::RegisterAnimationTypes();
        // The template names the listener by its type string, so the type has to be registered
        // before the template is loaded.
        engine::RegisterType<PoseJournal>();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/Walker.json", kController);
        assets.Write("resources/WalkerBody.json", R"({"name": "Walker", "components": [
            {"type": "Animator", "fields": {"controller": {"asset": "Walker"}}},
            {"type": "anim_test.PoseJournal"}]})");
        return true;
    }

    // Throws instead of asserting, because GoogleTest's fatal assertions work only in functions
    // returning void and the result initialises a reference that cannot be null.
    GameObject& Spawn() {
        auto body = engine.resources().LoadTemplate("WalkerBody");
        GameObject* made = body ? engine.Instantiate(*body) : nullptr;
        if (made == nullptr) {
            throw std::runtime_error("the walker template did not load");
        }
        return *made;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // Reads a trigger's pending flag without using it up. An unknown name throws, so a misspelt
    // parameter cannot pass for a trigger that is not set.
    static bool TriggerSet(const Animator& animator, const std::string& name) {
        for (const auto& value : animator.parameterValues()) {
            if (value.name == name) {
                return value.boolValue;
            }
        }
        throw std::runtime_error("no parameter " + name);
    }

    testing_support::TempFolder assets;
    bool written = WriteAssets();
    Engine engine{{.assetsFolder = assets.path()}};
    GameObject& walker = Spawn();
    Animator& animator = *walker.GetComponent<Animator>();
    PoseJournal& journal = *walker.GetComponent<PoseJournal>();
};

TEST_F(Animators, TriggersMoveBetweenStatesAndAreUsedUpOnlyByTheTransitionTaken) {
    EXPECT_EQ(animator.currentStateName(), "Idle") << "the default state, before any frame";
    animator.SetTrigger("Walk");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_FALSE(TriggerSet(animator, "Walk"));

    // The hash overload must reach the same parameter as the name does.
    animator.SetTrigger(Animator::StringToHash("Greet"));
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk") << "no transition from Walk tests Greet";
    EXPECT_TRUE(TriggerSet(animator, "Greet"));

    animator.SetTrigger("Stop");
    Frames(1);
    // Greet is already waiting here, yet Idle is still seen for one frame: a step takes a single
    // transition, and Greeting follows on the next.
    EXPECT_EQ(animator.currentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Greeting") << "the waiting trigger fires from Idle";
    EXPECT_FALSE(TriggerSet(animator, "Greet"));
}

// Three frames give a trigger that was not really cleared the chance to fire.
TEST_F(Animators, ResetTriggerTakesBackARequest) {
    animator.SetTrigger("Walk");
    animator.ResetTrigger(Animator::StringToHash("Walk"));
    Frames(3);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(Animators, BoolsAndFloatsChooseTransitions) {
    animator.SetTrigger("Walk");
    Frames(1);
    animator.SetBool("Sneaking", true);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Sneak");
    // Unlike a trigger, a bool survives the transition it caused, so going back to Walk needs it
    // set to false.
    EXPECT_TRUE(animator.GetBool("Sneaking")) << "bools stay set";
    animator.SetBool(Animator::StringToHash("Sneaking"), false);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");

    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5F) << "the controller's default";
    animator.SetFloat("Speed", 3.0F);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Run");
    animator.SetFloat("Speed", 1.5F);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Run") << "1.5 is not below 1";
    animator.SetFloat("Speed", 0.5F);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
}

// Dying is entered in one frame and left in the next, once the listener has set Variant to 2:
// Equals 1 fails, Greater than 1 holds, and FallForward is chosen.
TEST_F(Animators, AnyStateTransitionsAndIntsWithListenersOnTheObject) {
    Frames(1);
    animator.SetTrigger("Walk");
    Frames(1);
    animator.SetTrigger("Die");
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsTag("Dead"));
    EXPECT_EQ(animator.GetInteger("Variant"), 2) << "set by the listener on entering";
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "FallForward");

    // AnyState applies from FallForward too. The two frames cover entering Dying again and leaving
    // it again, which gives the last four entries of the journal.
    animator.SetTrigger("Die");
    Frames(2);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"+Idle", "-Idle", "+Walk", "-Walk", "+Dying", "-Dying",
                                        "+FallForward", "-FallForward", "+Dying", "-Dying",
                                        "+FallForward"}));
}

// The first frame enters Greeting at time 0. After 15 more, 0.25 s of 0.5 s is played; after 25,
// about 0.42 s, still short of exit time 1; after 35 the 30-frame mark is past and Idle has taken
// over.
TEST_F(Animators, ExitTimeWaitsForTheStateToPlayThrough) {
    animator.SetTrigger("Greet");
    Frames(1);
    Frames(15);
    const AnimatorStateInfo halfway = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(halfway.IsName("Greeting"));
    EXPECT_NEAR(halfway.normalizedTime, 0.5F, 1e-4F) << "a quarter second of a half-second state";
    EXPECT_FLOAT_EQ(halfway.length, 0.5F);
    Frames(10);
    EXPECT_EQ(animator.currentStateName(), "Greeting");
    Frames(10);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.previousStateName(), "Greeting");
    EXPECT_FLOAT_EQ(animator.transitionDuration(), 0.25F);
}

// 15 frames at speed 2 give 0.25 * 2 = 0.5 s in the state. The next 30 run at 2 * 0.5 = 1 and add
// 0.5 s, which makes 1.0.
TEST_F(Animators, StateAndAnimatorSpeedsScaleTime) {
    animator.SetTrigger("Walk");
    Frames(1);
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5F, 1e-4F)
        << "Walk plays at twice its speed";
    animator.speed = 0.5F;
    Frames(30);
    EXPECT_NEAR(animator.timeInState(), 1.0F, 1e-4F);
}

// A speed of 0 stops transitions as well as time, but the trigger set meanwhile is kept and fires
// on the first frame after the thaw.
TEST_F(Animators, SpeedZeroFreezesTimeAndTransitions) {
    animator.SetTrigger("Walk");
    Frames(11);
    const float frozenAt = animator.timeInState();
    animator.speed = 0.0F;
    animator.SetTrigger("Stop");
    Frames(20);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(animator.timeInState(), frozenAt);

    animator.speed = 1.0F;
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "the request waited for the thaw";
}

// Nine bad calls give four warnings: one for "Jump" whichever setter is used, one for the unknown
// hash, one for the wrong type of "Sneaking", and one for the missing state. The rejected calls
// leave the state and the bool as they were.
TEST_F(Animators, UnknownParametersAndStatesWarnOncePerNameAndAnimator) {
    engine::LogCapture log;
    animator.SetTrigger("Jump");
    animator.SetTrigger("Jump");
    animator.SetFloat("Jump", 1.0F);
    EXPECT_FALSE(animator.GetBool(Animator::StringToHash("Nope")));
    EXPECT_FALSE(animator.GetBool(Animator::StringToHash("Nope")));
    animator.SetFloat("Sneaking", 1.0F);
    animator.SetFloat("Sneaking", 2.0F);
    animator.Play("Nowhere");
    animator.Play("Nowhere");
    Frames(2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("Sneaking"));
    EXPECT_EQ(log.Lines().size(), 4U);
    EXPECT_TRUE(log.ContainsPart("no parameter \"Jump\""));
    EXPECT_TRUE(log.ContainsPart("no parameter with hash"));
    EXPECT_TRUE(log.ContainsPart("parameter \"Sneaking\" is a Bool"));
    EXPECT_TRUE(log.ContainsPart("no state \"Nowhere\""));

    // A second walker has its own record of what it has warned about, so "Jump" is logged again.
    Spawn().GetComponent<Animator>()->SetTrigger("Jump");
    EXPECT_EQ(log.Lines().size(), 5U) << "each animator warns for itself";
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
    }
}

// No frame runs after Play, so the exit and enter callbacks must have been made within the call.
// Its second argument is a fraction of the state's length, here a quarter.
TEST_F(Animators, PlayEntersAStateAtOnce) {
    Frames(1);
    animator.Play("Run", 0.25F);
    EXPECT_EQ(animator.currentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25F);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"+Idle", "-Idle", "+Run"}));
}

TEST_F(Animators, SwitchingOffReturnsToTheDefaultsUnlessTheStateIsKept) {
    animator.SetTrigger("Walk");
    animator.SetBool("Sneaking", true);
    // One frame to reach Walk and one to reach Sneak, so both the state and the bool differ from
    // their defaults before the object is switched off.
    Frames(2);
    walker.SetActive(false);
    walker.SetActive(true);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("Sneaking"));

    animator.keepStateOnDisable = true;
    animator.SetTrigger("Walk");
    Frames(1);
    // Here the component alone is switched, not its object, and with keepStateOnDisable set Walk
    // survives.
    animator.SetEnabled(false);
    animator.SetEnabled(true);
    EXPECT_EQ(animator.currentStateName(), "Walk");
}

// Two setters and a frame share a single warning. The queries still answer, with an empty name and
// a hash of 0, so callers get a neutral result instead of a crash.
TEST_F(Animators, WithoutAControllerNothingHappensAndOneWarningIsLogged) {
    engine::LogCapture log;
    Animator& bare = engine.CreateGameObject("Bare").AddComponent<Animator>();
    bare.SetTrigger("Walk");
    bare.SetFloat("Speed", 2.0F);
    Frames(1);
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_EQ(bare.GetCurrentAnimatorStateInfo().nameHash, 0);
    EXPECT_EQ(log.Lines().size(), 1U);
    EXPECT_TRUE(log.ContainsPart("has no controller"));
}

}  // namespace
