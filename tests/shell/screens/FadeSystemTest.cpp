/*
 * Checks that FadeSystem passes its two calls on to an Animator as triggers, and that it logs and
 * carries on when the Animator is gone. A one-scene build is written to a temporary folder,
 * loaded, and the component is then reached through its singleton accessor.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "shell/screens/FadeSystem.h"
#include "shell/screens/ScreensTypes.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FadeSystems, FadeInAndOutFireTheirTriggersAndAMissingAnimatorIsOnlyLogged) {
    engine::RegisterAnimationTypes();
    RegisterScreensTypes();
    testing_support::TempFolder assets;
    assets.Write("build.json", R"({"scenes": ["Menu"]})");
    // The controller has one state and no transitions, so nothing consumes a trigger and it can
    // still be read after the call.
    assets.Write("resources/Fade.json", R"({"asset": "AnimatorController", "fields": {
        "parameters": [{"name": "FadeIn", "type": "Trigger"}, {"name": "FadeOut", "type": "Trigger"}],
        "states": [{"name": "Clear"}]}})");
    // The Animator carries id 1, and FadeSystem's anim field refers to it by that id.
    assets.Write("scenes/Menu.json", R"({"objects": [{"name": "Fade", "components": [
        {"type": "Animator", "id": 1, "fields": {"controller": {"asset": "Fade"}}},
        {"type": "FadeSystem", "fields": {"anim": {"ref": 1}}}]}]})");
    engine::Engine engine{{.assetsFolder = assets.path()}};
    testing_support::LoadScene(engine, 0, kFrame);
    FadeSystem* fade = FadeSystem::Instance();
    ASSERT_NE(fade, nullptr);
    const engine::Animator& animator = *fade->anim;
    // A trigger that the controller does not define also reads as not fired.
    auto fired = [&](const std::string& trigger) {
        for (const auto& value : animator.parameterValues()) {
            if (value.name == trigger) {
                return value.boolValue;
            }
        }
        return false;
    };
    fade->FadeIn();
    EXPECT_TRUE(fired("FadeIn"));
    EXPECT_FALSE(fired("FadeOut"));
    fade->FadeOut();
    EXPECT_TRUE(fired("FadeOut"));

    engine::LogCapture log;
    // With the reference cleared, FadeIn must return before it touches the Animator; the log line
    // names the object and the call that was skipped.
    fade->anim.Reset();
    fade->FadeIn();
    EXPECT_TRUE(log.Contains("FadeSystem on Fade has no anim; FadeIn skipped"));
}

}  // namespace
