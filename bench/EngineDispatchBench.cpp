// The per-frame cost of 10,000 components' Update callbacks and routines, against a plain loop
// of virtual calls over the same number of individually allocated objects.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/PlainTicker.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Engine.h"

namespace {

constexpr int kObjects = 10'000;
constexpr double kFrame = 1.0 / 60.0;

class UpdateTicker final : public engine::Behaviour {
public:
    void Update() override { elapsed_ += time().deltaTime(); }
    float elapsed() const { return elapsed_; }

private:
    float elapsed_ = 0.0F;
};

// No per-frame callbacks: only its routine runs.
class RoutineTicker final : public engine::Behaviour {
public:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            elapsed_ += time().deltaTime();
        }
    }
    engine::Routine EveryZeroSeconds() {
        for (;;) {
            co_await engine::WaitForSeconds(0.0);
            elapsed_ += time().deltaTime();
        }
    }
    float elapsed() const { return elapsed_; }

private:
    float elapsed_ = 0.0F;
};

// Takes part in no per-frame phase: what is left of a Step is the engine's own bookkeeping.
class Idle final : public engine::Behaviour {};

// With the defaults (a 0.02 s fixed step at 60 frames a second) most frames would also run a
// physics step; keep that out so only the per-frame work is measured.
void TurnOffPhysicsSteps(engine::Engine& engine) {
    engine.time().SetFixedDeltaTime(1.0e9F);
}

template <class T>
std::vector<T*> Populate(engine::Engine& engine) {
    std::vector<T*> components;
    components.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        components.push_back(&engine.CreateGameObject("Ticker").AddComponent<T>());
    }
    return components;
}

void ReportItems(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["per_item"] = benchmark::Counter(
        kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class T>
void FailIfIdle(benchmark::State& state, const std::vector<T*>& components) {
    if (components.back()->elapsed() <= 0.0F) {
        state.SkipWithError("the last component never ran");
    }
}

void BM_EngineUpdateDispatch(benchmark::State& state) {
    engine::Engine engine;
    TurnOffPhysicsSteps(engine);
    const std::vector<UpdateTicker*> tickers = Populate<UpdateTicker>(engine);
    // The first frame runs every Start; measure the steady state after it.
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
    FailIfIdle(state, tickers);
    ReportItems(state);
}
BENCHMARK(BM_EngineUpdateDispatch);

void BM_EngineIdleStep(benchmark::State& state) {
    engine::Engine engine;
    TurnOffPhysicsSteps(engine);
    Populate<Idle>(engine);
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
    ReportItems(state);
}
BENCHMARK(BM_EngineIdleStep);

void BM_PlainVirtualLoop(benchmark::State& state) {
    const bench::Clock clock{static_cast<float>(kFrame)};
    std::vector<std::unique_ptr<bench::Updatable>> tickers;
    tickers.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        tickers.push_back(bench::MakePlainTicker(clock));
    }
    for (auto _ : state) {
        for (const auto& ticker : tickers) {
            ticker->Update();
        }
        benchmark::ClobberMemory();
    }
    if (tickers.back()->elapsed() <= 0.0F) {
        state.SkipWithError("the last object never ran");
    }
    ReportItems(state);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_ResumeRoutines(benchmark::State& state, engine::Routine (RoutineTicker::*routine)()) {
    engine::Engine engine;
    TurnOffPhysicsSteps(engine);
    const std::vector<RoutineTicker*> tickers = Populate<RoutineTicker>(engine);
    for (RoutineTicker* ticker : tickers) {
        ticker->StartRoutine((ticker->*routine)());
    }
    engine.Step(kFrame);
    for (auto _ : state) {
        engine.Step(kFrame);
    }
    FailIfIdle(state, tickers);
    ReportItems(state);
}
BENCHMARK_CAPTURE(BM_ResumeRoutines, NextFrame, &RoutineTicker::EveryFrame);
BENCHMARK_CAPTURE(BM_ResumeRoutines, WaitForSeconds0, &RoutineTicker::EveryZeroSeconds);

}  // namespace
