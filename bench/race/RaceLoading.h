#pragma once

// The race opened straight from the build for a benchmark, as its scene starts.

#include <benchmark/benchmark.h>

#include "platform/engine/scene/SceneManager.h"
#include "tests/support/GameRun.h"

namespace race_bench {

inline constexpr int kRaceScene = 7;

// False, with the benchmark marked as skipped, when the race does not load.
inline bool LoadRace(testing_support::GameRun& game, benchmark::State& state) {
    game.engine().scenes().LoadSceneAsync(kRaceScene);
    if (!game.WaitForScene(kRaceScene)) {
        state.SkipWithError("the race did not load");
        return false;
    }
    game.Frames(2);
    return true;
}

}  // namespace race_bench
