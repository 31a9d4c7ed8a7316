/*
 * Counts the footsteps a walking figure makes. The fixture spawns a walker whose child object
 * carries the figure, an audio source and the footsteps component, moves its root at a chosen
 * speed and compares the component's step counter before and after. The counts are checked against
 * the stride length for that speed, and against zero when the walker stands, dances or barely
 * moves. A separate test covers a component that lacks its companions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/HumanoidFigure.h"
#include "platform/engine/render/HumanoidFootsteps.h"
#include "platform/engine/render/HumanoidPose.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

using engine::HumanoidFigure;
using engine::HumanoidFootsteps;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 60.0;

constexpr const char* kController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "Dance", "type": "Trigger"}],
    "states": [{"name": "Moving", "motion": "Locomotion"}, {"name": "Dancing", "motion": "SillyDance"}],
    "transitions": [{"from": "AnyState", "to": "Dancing", "conditions": [{"parameter": "Dance"}]}]}})";

// The three components that work together share the child object, while the Animator sits on the
// root above them.
constexpr const char* kWalker = R"({"name": "Walker", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "WalkerAnimator"}}}],
    "children": [{"name": "Visual", "components": [{"type": "HumanoidFigure"},
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "HumanoidFootsteps"}]}]})";

class Footsteps : public ::testing::Test {
protected:
    bool WriteAssets() const {
        engine::RegisterAnimationTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/WalkerAnimator.json", kController);
        assets.Write("resources/Walker.json", kWalker);
        return true;
    }

    engine::GameObject& Spawn() {
        auto original = engine.resources().LoadTemplate("Walker");
        engine::GameObject* made = original ? engine.Instantiate(*original) : nullptr;
        if (made == nullptr) {
            throw std::runtime_error("the walker template did not load");
        }
        return *made;
    }

    // Moves the walker at a steady speed along +x; returns the steps heard meanwhile.
    int Walk(engine::GameObject& walker, float speed, int frames) {
        const auto& feet = *walker.GetComponentInChildren<HumanoidFootsteps>();
        // The counter keeps running over the walker's life, so the result is a difference, and
        // calls can follow one another on the same walker.
        const int before = feet.steps();
        for (int i = 0; i < frames; ++i) {
            // Moved before the step, so that each frame's update sees the distance just covered.
            walker.transform().SetPosition(walker.transform().position() +
                                           Vector3{speed * static_cast<float>(kFrame), 0, 0});
            engine.Step(kFrame);
        }
        return feet.steps() - before;
    }

    testing_support::TempFolder assets;
    // Runs before the engine below is built, which needs the files and registered types.
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

TEST_F(Footsteps, EachFootSoundsOnceAStrideAtWalkingPaceOrFaster) {
    for (const float speed : {1.5F, 4.0F}) {
        engine::GameObject& walker = Spawn();
        // Brings the gait up to speed first; the steps of this half second are not counted.
        Walk(walker, speed, 30);
        const float seconds = 3.0F;
        const int steps = Walk(walker, speed, static_cast<int>(seconds * 60));
        // Distance divided by stride length. Each stride has two footfalls, so three strides would
        // mean six steps. The tolerance of one allows for a count that starts or ends between
        // footfalls.
        const float strides = speed * seconds / engine::StrideLength(speed);
        EXPECT_NEAR(static_cast<float>(steps), 2.0F * strides, 1.0F) << speed << " m/s";
    }
}

TEST_F(Footsteps, StandingStillOrDancingOnTheSpotMakesNoSteps) {
    engine::GameObject& walker = Spawn();
    EXPECT_EQ(Walk(walker, 0.0F, 120), 0);
    walker.GetComponent<engine::Animator>()->SetTrigger("Dance");
    // The walker stays in place for two seconds, so any step heard here would come from the
    // animation and not from covering ground.
    EXPECT_EQ(Walk(walker, 0.0F, 120), 0) << "the dance's own stepping is silent";
    EXPECT_EQ(Walk(walker, 0.3F, 120), 0) << "a shuffle is too slow to hear";
}

// Builds its own engine, since the object must have neither a figure nor a source. The capture
// starts before the component is added, so that the warning can't slip past it.
TEST(FootstepsAlone, WithoutAFigureOrASourceItSaysSoOnce) {
    testing_support::TempFolder assets;
    engine::RegisterRenderTypes();
    assets.Write("build.json", R"({"scenes": []})");
    engine::Engine engine{{.assetsFolder = assets.path()}};
    engine::LogCapture log;
    engine.CreateGameObject("Lonely").AddComponent<HumanoidFootsteps>();
    engine.Step(kFrame);
    // The second step shows that the warning isn't repeated in each frame.
    engine.Step(kFrame);
    int warnings = 0;
    for (const engine::LogLine& line : log.Lines()) {
        // The comparison adds 1 for a line that contains the text and 0 otherwise.
        warnings +=
            line.text.find("needs a HumanoidFigure and an AudioSource") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
