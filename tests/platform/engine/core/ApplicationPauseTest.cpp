/*
 * Checks how the engine passes a pause on to components, using three listeners: a normal one, one
 * that throws and one on an inactive object. Each listener keeps the values it heard, so repeats
 * and gaps both show up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

namespace {

class PauseListener : public engine::Behaviour {
public:
    std::vector<bool> heard;
    bool throws = false;

    void OnApplicationPause(bool paused) override {
        // Recorded before the throw, so a failing listener still proves that it was called.
        heard.push_back(paused);
        if (throws) {
            throw std::runtime_error("listener failed");
        }
    }
};

TEST(ApplicationPause, ComponentsOfActiveObjectsHearEachChangeOnce) {
    engine::Engine engine;
    auto& active = engine.CreateGameObject("Active").AddComponent<PauseListener>();
    auto& failing = engine.CreateGameObject("Failing").AddComponent<PauseListener>();
    failing.throws = true;
    engine::GameObject& hidden = engine.CreateGameObject("Hidden");
    auto& asleep = hidden.AddComponent<PauseListener>();
    hidden.SetActive(false);

    engine::LogCapture log;
    engine.SetApplicationPaused(true);
    // Changes nothing, so it must not reach the listeners a second time.
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(engine.applicationPaused());
    engine.SetApplicationPaused(false);

    EXPECT_EQ(active.heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(failing.heard, (std::vector<bool>{true, false})) << "a failing listener is logged";
    EXPECT_TRUE(log.ContainsPart("listener failed"));
    EXPECT_TRUE(asleep.heard.empty());
    EXPECT_FALSE(engine.applicationPaused());
}

}  // namespace
