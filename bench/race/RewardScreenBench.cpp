// The race's reward screen while its ten coins fly and the balance counts (coins:1): one whole
// frame of the race scene behind it, a burst started again whenever the last one has landed, so
// every frame measured has coins in the air. coins:0 is the same screen with none flying.

#include <benchmark/benchmark.h>

#include "bench/race/RaceLoading.h"
#include "economy/TradeComplete.h"
#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/support/GameRun.h"

namespace {

// From the claim to the tenth coin's landing: nine gaps of 0.1 s and a 0.5 s flight.
constexpr int kFlyingFrames = 84;

void RewardScreenFrame(benchmark::State& state) {
    testing_support::GameRun game;
    if (!race_bench::LoadRace(game, state)) {
        return;
    }
    LevelManager_RedLight_Run::Instance()->LevelCompletedPopup();
    game.Frames(2);
    TradeComplete* screen = game.engine().FindObjectOfType<TradeComplete>();
    if (screen == nullptr) {
        state.SkipWithError("no reward screen");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (state.range(0) != 0 && frames % kFlyingFrames == 0) {
            state.PauseTiming();
            screen->rewardValue = 200;
            screen->GetReward();
            // The screen stays up: no fade, no next level.
            screen->CancelInvoke("LevelComplete");
            state.ResumeTiming();
        }
        game.Frames(1);
        ++frames;
    }
}

}  // namespace

BENCHMARK(RewardScreenFrame)->ArgName("coins")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
