/*
 * Checks the order in which the engine calls a behaviour's callbacks, from creation through
 * frames, deactivation and destruction to shutdown. Recorder components append "label.callback"
 * strings to one shared journal; a test acts on the engine, advances it with Step, then drains the
 * journal through TakeJournal and compares it with the exact list expected. Since a drain empties
 * the journal, a comparison covers just what happened after the previous drain, so moving one
 * changes what the next must contain.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/TypeOf.h"
#include "platform/engine/log/Log.h"
#include "tests/platform/engine/core/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine_test::Journal;
using engine_test::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Lifecycle : public ::testing::Test {
protected:
    // The journal is a static that outlives a test, and some tests end without draining it, so
    // leftovers would otherwise show up in the next test's first comparison.
    Lifecycle() { Journal().clear(); }

    // The exchange hands over the entries and leaves an empty journal behind in one step.
    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    Engine engine;
};

TEST_F(Lifecycle, RunsTheFramePhasesInOrder) {
    // Awake and OnEnable run inside AddComponent on an active object; no Step is needed for them.
    engine.CreateGameObject("A").AddComponent<Recorder>();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.Awake", "recorder.OnEnable"}));

    // With the physics step equal to the frame length, one step falls due in each frame.
    engine.time().SetFixedDeltaTime(1.0F / 60.0F);
    // Physics comes before Start within a frame, so the step in frame 1 finds no started component
    // and FixedUpdate first appears in frame 2.
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.Start", "recorder.Update",
                                                       "recorder.LateUpdate"}))
        << "physics steps only reach started components";
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.FixedUpdate", "recorder.Update",
                                                       "recorder.LateUpdate"}));
}

// Creation depends on the whole chain of parents: the child's own flag stays true, yet its
// component gets no callback while the parent is inactive.
TEST_F(Lifecycle, InactiveObjectIsNotCreatedUntilActivated) {
    GameObject& parent = engine.CreateGameObject("Parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateGameObject("Child", &parent.transform());
    child.AddComponent<Recorder>();
    engine.Step(kFrame);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    // Activation runs Awake and OnEnable before SetActive returns, while Start still waits for the
    // next Step.
    parent.SetActive(true);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.Awake", "recorder.OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal().front(), "recorder.Start");
}

TEST_F(Lifecycle, DisabledBehaviourIsCreatedButNotEnabledOrStarted) {
    GameObject& object = engine.CreateGameObject("A");
    // The object must be inactive while the component is added. Otherwise Awake and OnEnable would
    // both run inside AddComponent, before SetEnabled(false) could hold OnEnable back.
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.SetEnabled(false);
    object.SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.Awake"}));

    recorder.SetEnabled(true);
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.OnEnable", "recorder.Start",
                                                       "recorder.Update", "recorder.LateUpdate"}));
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    engine.Step(kFrame);
    // FixedUpdate is due here because three frames make 0.05 s, which passes the 0.02 s physics
    // step's second multiple, 0.04 s. The first, 0.02 s, fell in frame 2, before Start had run.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.OnDisable", "recorder.OnEnable",
                                                       "recorder.FixedUpdate", "recorder.Update",
                                                       "recorder.LateUpdate"}))
        << "Start runs once only";
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
    GameObject& parent = engine.CreateGameObject("Parent");
    GameObject& child = engine.CreateGameObject("Child", &parent.transform());
    // The child's component is added first but the parent's OnDisable is expected first, so the
    // order follows the hierarchy and not creation.
    child.AddComponent<Recorder>().label = "child";
    parent.AddComponent<Recorder>().label = "parent";
    engine.Step(kFrame);
    TakeJournal();

    parent.SetActive(false);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
    engine.Step(kFrame);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject& object = engine.CreateGameObject("A");
    GameObject& child = engine.CreateGameObject("Child", &object.transform());
    // A Ref turns false once its target is destroyed, so it can be tested after the frame; a plain
    // pointer or reference would dangle.
    Ref<Recorder> recorder = &object.AddComponent<Recorder>();
    Ref<GameObject> childRef = &child;
    engine.Step(kFrame);
    TakeJournal();

    engine.Destroy(object);
    EXPECT_TRUE(recorder) << "a marked object keeps answering until the frame ends";
    EXPECT_TRUE(object.isDestroying());
    // The marked object gets no Update in this frame. Its OnDisable and OnDestroy run at the end,
    // and the child goes with it, which leaves no objects.
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"recorder.OnDisable", "recorder.OnDestroy"}))
        << "no Update after being marked";
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(childRef);
    EXPECT_THROW((void)recorder->label, engine::MissingReference);
    EXPECT_EQ(engine.ObjectCount(), 0U);
}

TEST_F(Lifecycle, DestroyStepRunsOnlyForCreatedComponents) {
    GameObject& object = engine.CreateGameObject("Sleeping");
    // An object that was never active never had Awake called, so destroying it calls neither
    // OnDisable nor OnDestroy.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    engine.Destroy(object);
    engine.Step(kFrame);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = engine.CreateGameObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    auto& quiet = object.AddComponent<engine_test::Quiet>();
    engine.Destroy(recorder);
    engine.Step(kFrame);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<engine_test::Quiet>(), &quiet);
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame) {
    struct Spawned : Recorder {
        // Set in the constructor because Awake already writes to the journal inside AddComponent;
        // a label assigned afterwards would leave the first two entries as "recorder".
        Spawned() { label = "spawned"; }
    };
    struct Spawner : engine::Behaviour {
        bool spawned = false;
        void Update() override {
            if (!spawned) {
                spawned = true;
                // Runs in the middle of the Update phase: Awake and OnEnable follow at once, but
                // the new component misses the rest of this frame, LateUpdate included.
                engine().CreateGameObject("Spawned").AddComponent<Spawned>();
            }
        }
    };
    engine.CreateGameObject("Spawner").AddComponent<Spawner>();
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, ExecutionOrderDecidesWithinEachPhase) {
    engine::SetExecutionOrder<engine_test::Early>(-100);
    engine::SetExecutionOrder<engine_test::Late>(100);
    GameObject& object = engine.CreateGameObject("A");
    // Added in the opposite order to the one expected, so creation order alone cannot make the
    // test pass. The creation entries still carry the default label and are drained below.
    object.AddComponent<engine_test::Late>().label = "late";
    object.AddComponent<engine_test::Early>().label = "early";
    TakeJournal();
    engine.time().SetFixedDeltaTime(1.0F / 60.0F);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                        "early.LateUpdate", "late.LateUpdate", "early.FixedUpdate",
                                        "late.FixedUpdate", "early.Update", "late.Update",
                                        "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, AnExceptionStopsOneCallbackNotTheFrame) {
    struct Broken : engine::Behaviour {
        Ref<GameObject> missing;
        // The reference is never set, so the arrow throws. The engine logs the message with the
        // callback and object name, then goes on to the other component.
        void Update() override { missing->SetActive(false); }
    };
    engine::LogCapture log;
    engine.CreateGameObject("Broken").AddComponent<Broken>();
    engine.CreateGameObject("Fine").AddComponent<Recorder>();
    engine.Step(kFrame);
    EXPECT_TRUE(log.ContainsPart("Missing reference: the reference is not set"));
    EXPECT_TRUE(log.ContainsPart("Update of Broken"));
    EXPECT_EQ(engine_test::Count("recorder.Update"), 1U);
}

TEST_F(Lifecycle, ShutdownTellsEveryoneAndTearsDown) {
    struct Listener : engine::Behaviour {
        void OnApplicationQuit() override { Journal().push_back("quit"); }
    };
    engine.CreateGameObject("A").AddComponent<Listener>();
    engine.CreateGameObject("B").AddComponent<Recorder>();
    TakeJournal();
    engine.Shutdown();
    EXPECT_TRUE(engine.isQuitting());
    // Shutdown needs no Step: the quit callback comes first, then disabling and destruction finish
    // before it returns.
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"quit", "recorder.OnDisable", "recorder.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0U);
}

}  // namespace
