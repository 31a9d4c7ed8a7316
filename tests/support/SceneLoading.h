#pragma once

// Loads a scene of the build the way the game does, a frame at a time, and returns once it is
// the active scene (or its load has failed).

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"

namespace testing_support {

// False when the load could not start or failed.
inline bool LoadScene(engine::Engine& engine, int index, double frameSeconds) {
    const auto load = engine.scenes().LoadSceneAsync(index);
    if (!load) {
        return false;
    }
    while (!load->isDone()) {
        engine.Step(frameSeconds);
    }
    return !load->failed();
}

}  // namespace testing_support
