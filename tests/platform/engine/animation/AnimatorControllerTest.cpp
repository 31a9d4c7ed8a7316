/*
 * Feeds animator controllers with one mistake each through the resource loader and checks that the
 * mistake is logged while the sound parts still load. A small JSON asset is written to a temporary
 * folder, an engine is started on that folder, and the loaded controller is inspected together
 * with the captured log. Animation types have to be registered and files written before the asset
 * is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/AnimatorHash.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AnimatorController;

// One mistake and what should remain after it. The three JSON fragments are spliced behind
// existing array elements, so a fragment that is not empty must begin with a comma; an empty one
// leaves its array as it was.
struct BadPart {
    const char* what;
    // Spliced into a controller with the parameter "Go" (Trigger) and the states A and B.
    const char* parameters;
    const char* states;
    const char* transitions;
    const char* problem;
    // Includes the valid A to B transition that the template always has: 1 means the spliced one
    // was dropped or did not start at A, 2 means one more was kept.
    std::size_t transitionsLeftFromA;
};

class ControllerChecks : public ::testing::TestWithParam<BadPart> {};

// A bad part must not cost the whole asset: the controller still loads, with A and B, with A as
// the default because none is named, and with "Go" at index 0. That index also holds when "Go" is
// declared a second time as a Bool.
TEST_P(ControllerChecks, LogTheProblemAndKeepTheRest) {
    const BadPart& part = GetParam();
    engine::RegisterAnimationTypes();
    testing_support::TempFolder assets;
    assets.Write("build.json", R"({"scenes": []})");
    assets.Write("resources/Checked.json",
                 std::string(R"({"asset": "AnimatorController", "fields": {"parameters": [)") +
                     R"({"name": "Go", "type": "Trigger"})" + part.parameters +
                     R"(], "states": [{"name": "A"}, {"name": "B"})" + part.states +
                     R"(], "transitions": [{"from": "A", "to": "B",)" +
                     R"( "conditions": [{"parameter": "Go"}]})" + part.transitions + "]}}");
    // Has to exist before the engine loads the controller, or the problem would be logged unseen.
    engine::LogCapture log;
    engine::Engine engine{{.assetsFolder = assets.path()}};
    const auto* controller = engine.resources().LoadAsset<AnimatorController>("Checked");

    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.ContainsPart(part.problem)) << part.what;
    EXPECT_GE(controller->states().size(), 2U);
    EXPECT_EQ(controller->defaultStateIndex(), 0);
    // State 0 is A, the first one declared.
    EXPECT_EQ(controller->TransitionsFrom(0).size(), part.transitionsLeftFromA);
    EXPECT_EQ(controller->FindParameter(engine::AnimatorHash("Go")), 0);
}

// The last case splices in two transitions. A to B with exitTime 0.5 needs no condition and stays,
// while B to C is dropped as C does not exist, so A ends up with 2.
INSTANTIATE_TEST_SUITE_P(
    Controllers, ControllerChecks,
    ::testing::Values(
        BadPart{"unknown parameter type", R"(, {"name": "Fast", "type": "Boolean"})", "", "",
                "needs a name and a type", 1},
        BadPart{"default of the wrong type",
                R"(, {"name": "Fast", "type": "Float", "default": "x"})", "", "",
                "does not suit a Float", 1},
        BadPart{"parameter twice", R"(, {"name": "Go", "type": "Bool"})", "", "",
                "\"Go\": declared twice", 1},
        BadPart{"state twice", "", R"(, {"name": "A", "length": 3})", "",
                "state \"A\": declared twice", 1},
        BadPart{"state named like any state", "", R"(, {"name": "AnyState"})", "",
                "needs a name other than AnyState", 1},
        BadPart{"state without length", "", R"(, {"name": "C", "length": 0})", "",
                "length must be above 0", 1},
        BadPart{"transition to nowhere", "", "",
                R"(, {"from": "A", "to": "Nowhere", "conditions": [{"parameter": "Go"}]})",
                "names a state that does not exist", 1},
        BadPart{"condition on an unknown parameter", "", "",
                R"(, {"from": "A", "to": "A", "conditions": [{"parameter": "Jump"}]})",
                "no parameter \"Jump\"", 1},
        BadPart{
            "mode that does not suit the parameter", "", "",
            R"(, {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "Less"}]})",
            "mode \"Less\" does not suit the Trigger \"Go\"", 1},
        BadPart{"transition that would always fire", "", "", R"(, {"from": "A", "to": "B"})",
                "neither conditions nor an exit time", 1},
        BadPart{"an exit-time transition kept beside a bad one", "", "",
                R"(, {"from": "A", "to": "B", "exitTime": 0.5}, {"from": "B", "to": "C"})",
                "names a state that does not exist", 2}));

// "Ajar" matches neither state, so the index falls back to 0, "Closed", and the asset remains
// usable with a logged message.
TEST(AnimatorControllerDefaults, AnUnknownDefaultStateFallsBackToTheFirst) {
    engine::RegisterAnimationTypes();
    testing_support::TempFolder assets;
    assets.Write("build.json", R"({"scenes": []})");
    assets.Write("resources/Doors.json", R"({"asset": "AnimatorController", "fields": {
        "parameters": [{"name": "DoorOpen", "type": "Trigger"}],
        "states": [{"name": "Closed"}, {"name": "Opened"}], "defaultState": "Ajar"}})");
    engine::LogCapture log;
    engine::Engine engine{{.assetsFolder = assets.path()}};
    const auto* doors = engine.resources().LoadAsset<AnimatorController>("Doors");
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->defaultStateIndex(), 0);
    EXPECT_TRUE(log.ContainsPart("default state \"Ajar\" is not a state"));
}

}  // namespace
