// What handing ad callbacks to the main loop costs: the per-frame drain of the queue with 0, 10
// and 1,000 callbacks waiting, and how many frames of a 60 Hz loop pass between a callback
// raised on the house-ad network's thread and its main-loop step.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/services/ads/HouseAdNetwork.h"
#include "platform/services/ads/MainLoopDispatcher.h"

namespace {

using engine::services::DispatchToken;
using engine::services::MainLoopDispatcher;
using Clock = std::chrono::steady_clock;

// Only Drain() is timed; the posts before it are not.
void DrainQueued(benchmark::State& state, bool guarded) {
    const auto count = static_cast<int>(state.range(0));
    MainLoopDispatcher mainLoop;
    const DispatchToken owner;
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (int post = 0; post < count; ++post) {
            if (guarded) {
                mainLoop.PostFor(owner, [&ran] { ++ran; });
            } else {
                mainLoop.Post([&ran] { ++ran; });
            }
        }
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(mainLoop.Drain());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DrainQueued(benchmark::State& state) {
    DrainQueued(state, false);
}
BENCHMARK(BM_DrainQueued)->Arg(0)->Arg(10)->Arg(1000)->UseManualTime();

void BM_DrainQueuedForAnOwner(benchmark::State& state) {
    DrainQueued(state, true);
}
BENCHMARK(BM_DrainQueuedForAnOwner)->Arg(0)->Arg(10)->Arg(1000)->UseManualTime();

// The frame with nothing queued, timed without the clock reads of the cases above.
void BM_DrainEmpty(benchmark::State& state) {
    MainLoopDispatcher mainLoop;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mainLoop.Drain());
    }
}
BENCHMARK(BM_DrainEmpty);

// One iteration is one interstitial load on real time: its "loaded" listener, on the network's
// thread, posts a step that the 60 Hz frame loop runs at the start of a later frame. Argument 0:
// the load fills at once (raised just after a frame's drain); 1: it fills at a random moment
// of the frame.
void BM_NetworkCallbackToMainLoop(benchmark::State& state) {
    constexpr auto kFrame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    engine::services::HouseAdConfig config;
    config.fillRate = 1.0;
    config.testMode = state.range(0) == 0;
    config.minLoadSeconds = 0.0;
    config.maxLoadSeconds = 1.0 / 60.0;
    engine::services::HouseAdNetwork network(config);
    MainLoopDispatcher mainLoop;

    std::atomic<std::int64_t> frame = 0;
    std::int64_t raisedOnFrame = 0;
    Clock::time_point raisedAt;
    bool ran = false;
    std::int64_t framesWaited = 0;
    double secondsWaited = 0.0;

    engine::services::AdEvents events;
    events.loaded = [&] {
        const std::int64_t raisedFrame = frame.load();
        const Clock::time_point raisedTime = Clock::now();
        mainLoop.Post([&, raisedFrame, raisedTime] {
            raisedOnFrame = raisedFrame;
            raisedAt = raisedTime;
            ran = true;
        });
    };
    const std::unique_ptr<engine::services::FullScreenAd> ad =
        network.CreateInterstitial("latency", events);

    Clock::time_point frameStart = Clock::now();
    for (auto _ : state) {
        ran = false;
        ad->Load({});
        while (!ran) {
            frameStart += kFrame;
            std::this_thread::sleep_until(frameStart);
            frame.fetch_add(1);
            mainLoop.Drain();
        }
        framesWaited += frame.load() - raisedOnFrame;
        secondsWaited += std::chrono::duration<double>(Clock::now() - raisedAt).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(framesWaited) / iterations;
    state.counters["latency_ms"] = 1000.0 * secondsWaited / iterations;
    mainLoop.Close();
}
BENCHMARK(BM_NetworkCallbackToMainLoop)
    ->ArgName("random_moment")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(120)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
