/*
 * Checks when trigger events are raised, who hears them and in which order. The tests arrange
 * overlapping or approaching objects, run steps, and compare the lines taken from the shared log
 * with the exact expected list, so an extra, missing or reordered event fails. Each take empties
 * the log, so a silent phase has to be checked before the next phase starts. Gates mostly reach 1
 * metre from their centre and runners have radius 0.25, so an overlap begins and ends at 1.25.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/engine/log/Log.h"
#include "tests/platform/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::PhysicsFixture;
using physics_test::TriggerLog;
using Lines = std::vector<std::string>;

namespace {

class Triggers : public PhysicsFixture {
protected:
    // Moves the runner along x by `stride` a frame, `frames` times.
    void Walk(Rigidbody& runner, float stride, int frames) {
        // A step follows every stride, so the overlap is looked at in each position; one long move
        // would put the runner past the gate unseen.
        for (int i = 0; i < frames; ++i) {
            runner.transform().Translate({stride, 0, 0}, engine::Transform::Space::World);
            Steps(1);
        }
    }
};

TEST_F(Triggers, EnterAndExitReachBothSidesOnceWithTheOtherCollider) {
    Trigger("Gate", {0, 0, 0}, {2, 2, 2});
    Rigidbody& runner = KinematicBall("Runner", {-3, 0, 0});
    Steps(1);
    EXPECT_TRUE(TakeLines().empty());

    // From -3 the four strides end at -1, the first position closer than 1.25. The next three stay
    // inside, and of the last five the one to 1.5 leaves.
    Walk(runner, 0.5F, 4);
    EXPECT_EQ(TakeLines(), (Lines{"Gate enter Runner", "Runner enter Gate"}))
        << "the collider made first hears first";
    Walk(runner, 0.5F, 3);
    EXPECT_TRUE(TakeLines().empty()) << "staying inside is quiet";
    Walk(runner, 0.5F, 5);
    EXPECT_EQ(TakeLines(), (Lines{"Gate exit Runner", "Runner exit Gate"}));
}

// Pairs nobody listens to are not tracked: a listener added while a pair overlaps hears it as
// an entry, and the pair's end as an exit.
TEST_F(Triggers, AListenerAddedDuringAnOverlapHearsItFromThenOn) {
    // Box is used instead of Trigger because Trigger would add a listener at once.
    engine::BoxCollider& gate = Box("Gate", {0, 0, 0}, {2, 2, 2});
    gate.SetIsTrigger(true);
    GameObject& runner = Object("Runner", {0, 0, 0});
    runner.AddComponent<engine::SphereCollider>().SetRadius(0.25F);
    runner.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(3);
    EXPECT_TRUE(TakeLines().empty());

    gate.gameObject().AddComponent<TriggerLog>();
    Steps(1);
    // Only Gate has a log, so the runner's side leaves no line.
    EXPECT_EQ(TakeLines(), (Lines{"Gate enter Runner"}));
    runner.transform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLines(), (Lines{"Gate exit Runner"}));
}

// A runner of the race: a kinematic body whose only collider is a trigger. It pairs through its
// trigger alone, whether game code puts it somewhere or it is moved.
TEST_F(Triggers, AKinematicBodyCarryingOnlyATriggerMeetsWallsWhicheverWayItMoves) {
    Box("Wall", {0, 0, 0}, {2, 2, 2}).gameObject().AddComponent<TriggerLog>();
    GameObject& object = Object("Runner", {-3, 0, 0});
    auto& ball = object.AddComponent<engine::SphereCollider>();
    ball.SetRadius(0.25F);
    ball.SetIsTrigger(true);
    object.AddComponent<TriggerLog>();
    Rigidbody& runner = object.AddComponent<Rigidbody>();
    runner.SetIsKinematic(true);
    Steps(1);

    // Twelve strides lead from -3 to 3, right through the solid wall: entry at -1, exit at 1.5.
    Walk(runner, 0.5F, 12);
    EXPECT_EQ(TakeLines(), (Lines{"Wall enter Runner", "Runner enter Wall", "Wall exit Runner",
                                  "Runner exit Wall"}));
    for (int i = 0; i < 12; ++i) {
        // The target is worked out from the current position, so each move must be carried out by
        // a step before the next is asked for.
        runner.MovePosition(runner.transform().position() - Vector3{0.5F, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(TakeLines(), (Lines{"Wall enter Runner", "Runner enter Wall", "Wall exit Runner",
                                  "Runner exit Wall"}));
    // Half a metre in a step of 0.02 seconds is 25 metres a second, negative because the runner
    // goes back.
    EXPECT_NEAR(runner.velocity().x, -0.5F / physics_test::kStep, 1e-3F)
        << "a moved body keeps its speed";
}

TEST_F(Triggers, EntryIsSeenTheStepTheOverlapBegins) {
    Trigger("Gate", {0, 0, 0}, {2, 2, 2});
    // At -1.3 the ball ends 0.05 short of the gate; at -1.2 it reaches 0.05 into it.
    Rigidbody& runner = KinematicBall("Runner", {-1.3F, 0, 0});
    Steps(1);
    EXPECT_TRUE(TakeLines().empty()) << "a near miss is no overlap";
    runner.transform().SetPosition({-1.2F, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLines().size(), 2U);
    runner.transform().SetPosition({-1.3F, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLines().size(), 2U) << "and its end too";
}

// Each case starts with the runner inside the gate, stops one side in its own way, and then
// expects silence, even for the exit.
TEST_F(Triggers, StoppedCollidersRaiseNoFurtherEvents) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, GameObject& runner, GameObject& gate)> stop;
    };
    const Case cases[] = {
        {"runner's collider disabled",
         [](engine::Engine&, GameObject& runner, GameObject&) {
             runner.GetComponent<engine::SphereCollider>()->SetEnabled(false);
         }},
        {"gate's collider disabled",
         [](engine::Engine&, GameObject&, GameObject& gate) {
             gate.GetComponent<engine::BoxCollider>()->SetEnabled(false);
         }},
        {"runner deactivated",
         [](engine::Engine&, GameObject& runner, GameObject&) { runner.SetActive(false); }},
        {"gate destroyed",
         [](engine::Engine& game, GameObject&, GameObject& gate) { game.Destroy(gate); }},
        {"runner destroyed",
         [](engine::Engine& game, GameObject& runner, GameObject&) { game.Destroy(runner); }},
    };
    float lane = 0.0F;
    for (const Case& each : cases) {
        GameObject& gate = Trigger("Gate", {0, 0, lane}, {2, 2, 2}).gameObject();
        Rigidbody& runner = KinematicBall("Runner", {0, 0, lane});
        // Lanes lie apart along z while runners walk along x, so what earlier cases left behind is
        // not met.
        lane += 10.0F;
        Steps(1);
        EXPECT_EQ(TakeLines().size(), 2U) << each.name;

        each.stop(engine, runner.gameObject(), gate);
        // A runner that is still active walks 4 metres, well out of the gate, which would raise an
        // exit if the pair were still tracked. One that is inactive or being destroyed is not
        // moved; only the steps run.
        if (runner.gameObject().activeInHierarchy() && !runner.gameObject().isDestroying()) {
            Walk(runner, 1.0F, 4);
        } else {
            Steps(4);
        }
        EXPECT_TRUE(TakeLines().empty()) << each.name << ": no exit, nothing more";
    }
}

TEST_F(Triggers, ReenabledColliderInsideEntersAgain) {
    Trigger("Gate", {0, 0, 0}, {2, 2, 2});
    Rigidbody& runner = KinematicBall("Runner", {0, 0, 0});
    Steps(1);
    // Drops the first entry, so the lines compared below start with the disabling.
    TakeLines();
    auto& collider = *runner.GetComponent<engine::SphereCollider>();
    collider.SetEnabled(false);
    Steps(2);
    collider.SetEnabled(true);
    Steps(1);
    // The log also covers the two steps spent disabled, so the exact match shows that disabling
    // raised no exit.
    EXPECT_EQ(TakeLines(), (Lines{"Gate enter Runner", "Runner enter Gate"}));
}

TEST_F(Triggers, TriggerFlagSwitchedAtRunTime) {
    Box("Floor", {0, -5, 0}, {10, 1, 10});
    engine::BoxCollider& deck = Box("Deck", {0, 0, 0}, {4, 0.2F, 4});
    deck.gameObject().AddComponent<TriggerLog>();
    Rigidbody& crate = FallingBox("Crate", {0, 1, 0});
    // Three seconds, long enough to land and fall asleep. The deck's top is at 0.1 and half a
    // crate is 0.5, hence a rest height of 0.6.
    Steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.6F, 0.02F) << "resting on the deck";
    EXPECT_TRUE(crate.IsSleeping());
    EXPECT_TRUE(TakeLines().empty());

    // The crate is asleep here, so the switch has to wake it or it would hang in the air. The
    // floor's top at -4.5 then holds it at -4.
    deck.SetIsTrigger(true);
    Steps(60);
    EXPECT_NEAR(crate.transform().position().y, -4.0F, 0.02F)
        << "woke up and fell through onto the floor";
    EXPECT_EQ(TakeLines(), (Lines{"Deck enter Crate", "Deck exit Crate"}));

    deck.SetIsTrigger(false);
    crate.transform().SetPosition({0, 1, 0});
    Steps(60);
    EXPECT_NEAR(crate.transform().position().y, 0.6F, 0.02F) << "solid again";
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(Triggers, PairsNeedARigidbodyAndNeverJoinOneBody) {
    Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject& post = Box("Post", {0, 0, 0}).gameObject();
    post.AddComponent<TriggerLog>();
    Steps(2);
    EXPECT_TRUE(TakeLines().empty()) << "two static colliders";

    // Adding a body to one side is enough to make the pair count, and both sides hear it although
    // the overlap is old.
    Rigidbody& body = post.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    Steps(1);
    EXPECT_EQ(TakeLines(), (Lines{"Zone enter Post", "Post enter Zone"}));

    // The sensor has no body of its own and so belongs to Post's. It overlaps both Post and Zone,
    // yet only Zone may show up.
    GameObject& sensor = engine.CreateGameObject("Sensor", &post.transform());
    sensor.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    sensor.AddComponent<TriggerLog>();
    Steps(1);
    EXPECT_EQ(TakeLines(), (Lines{"Zone enter Sensor", "Sensor enter Zone"}))
        << "the child's trigger pairs with the zone, not with its own body";
}

TEST_F(Triggers, IgnoredLayersNeitherCollideNorTrigger) {
    Box("Ground", {0, 0, 0}, {10, 1, 10});
    Trigger("Zone", {3, 0.5F, 0}, {2, 2, 2});
    Rigidbody& ghost = FallingBox("Ghost", {0, 3, 0});
    ghost.gameObject().AddComponent<TriggerLog>();
    ghost.gameObject().SetLayer(4);
    // Ghost is on layer 4 and everything else on the default layer 0, so this one pair covers both
    // the ground and the zone.
    world().IgnoreLayerCollision(0, 4);
    Steps(60);
    EXPECT_LT(ghost.transform().position().y, -2.0F) << "fell through the ground";

    // Kinematic, so gravity does not pull it out of the zone while the steps run.
    ghost.SetIsKinematic(true);
    ghost.transform().SetPosition({3, 0.5F, 0});
    Steps(2);
    EXPECT_TRUE(TakeLines().empty());
    // Nothing moves here; the layer change alone has to turn the standing overlap into an entry.
    ghost.gameObject().SetLayer(0);
    Steps(1);
    EXPECT_EQ(TakeLines(), (Lines{"Zone enter Ghost", "Ghost enter Zone"}))
        << "a new layer counts from the next step";
}

class Thrower : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& /*other*/) override {
        throw std::runtime_error("Gate burst");
    }
};

TEST_F(Triggers, AThrowingHandlerIsLoggedAndTheRestStillHear) {
    engine::LogCapture log;
    engine::BoxCollider& gate = Trigger("Gate", {0, 0, 0}, {2, 2, 2});
    // Gate now has a logging handler and a throwing one for the same event. Runner is told after
    // Gate, so its line shows that delivery goes on past the exception.
    gate.gameObject().AddComponent<Thrower>();
    KinematicBall("Runner", {0, 0, 0});
    Steps(1);
    EXPECT_EQ(TakeLines(), (Lines{"Gate enter Runner", "Runner enter Gate"}));
    // The log entry holds the exception's text, the handler and the object. It is matched in two
    // parts, which leaves open what stands before the class name.
    EXPECT_TRUE(log.ContainsPart("Gate burst (in"));
    EXPECT_TRUE(log.ContainsPart("Thrower.OnTriggerEnter of Gate)"));
}

}  // namespace
