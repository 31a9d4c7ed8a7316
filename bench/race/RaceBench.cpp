// The race from its real scene file, started as a player starts it, with the crowd running for
// the whole measurement: the light is held green, the finish and stop lines are taken away and
// every runner's end position is pushed far ahead. Measured: one whole frame with the authored
// crowd, and with more runners copied in, to show how the frame scales with the crowd.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/race/RaceLoading.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/GameRun.h"

namespace {

// Far enough that nobody arrives while the benchmark runs.
constexpr float kFarAway = 100000.0F;
constexpr float kRunnerSpacing = 0.8F;

// Copies the holder's runners until there are `crowd`, each in a lane of its own.
void GrowCrowd(engine::Engine& engine, AiHolder& holder, std::size_t crowd) {
    const std::size_t authored = holder.aiCharacters.size();
    for (std::size_t i = authored; i < crowd; ++i) {
        const MoveAi& original = *holder.aiCharacters[i % authored];
        engine::GameObject& copy = engine.Instantiate(original.gameObject(), &holder.transform());
        copy.transform().SetPosition({static_cast<float>(i % 40) * kRunnerSpacing - 16.0F, 0.0F,
                                      -8.0F - static_cast<float>(i / 40) * kRunnerSpacing});
        holder.aiCharacters.emplace_back(copy.GetComponent<MoveAi>());
    }
    for (const engine::Ref<MoveAi>& each : holder.aiCharacters) {
        MoveAi& runner = *each;
        runner.target = runner.transform().position() + engine::Vector3{0.0F, 0.0F, kFarAway};
        runner.SetAnimation(AnimType::Walk);
    }
}

void RaceFrame(benchmark::State& state) {
    testing_support::GameRun game;
    if (!race_bench::LoadRace(game, state)) {
        return;
    }
    game.Object("Finish Line").SetActive(false);
    game.Object("Stop Line").SetActive(false);
    game.Tap("Canvas/Tap To Start");
    RLightGLight_Handler& lights = *RLightGLight_Handler::Instance();
    // A song that never ends keeps the light green and the crowd running.
    lights.timerStop = kFarAway;
    lights.gameTimer = kFarAway;
    GrowCrowd(game.engine(), *lights.aiHolder, static_cast<std::size_t>(state.range(0)));
    game.Seconds(1.0);
    for (auto _ : state) {
        game.Frames(1);
    }
    if (LevelManager_RedLight_Run::Instance()->gameState != GameState::Play) {
        state.SkipWithError("the race stopped");
    }
    state.counters["runners"] = static_cast<double>(lights.aiHolder->aiCharacters.size());
    state.counters["per_runner"] = benchmark::Counter(
        static_cast<double>(lights.aiHolder->aiCharacters.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Goal: at most 1 ms a frame at 456 runners, and per_runner flat (within 20 %) from 20 to 640.
BENCHMARK(RaceFrame)
    ->ArgName("runners")
    ->Arg(20)
    ->Arg(80)
    ->Arg(160)
    ->Arg(320)
    ->Arg(456)
    ->Arg(640)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
