// The main thread's cost of one LogEvent through the analytics hub, as the game calls it: the
// hub's gates and event id, the GameAnalytics client's event, and its share of the frame's outbox
// write (the pump), with the real clients of a run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analytics/BrimoAnalyticsManager.h"
#include "analytics/ServiceAnalyticsClients.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/services/OutsideServices.h"
#include "tests/support/TempFolder.h"

namespace {

// state.range(0) events a frame, then the frame's pump. No keys, so nothing is sent; the outbox's
// writer thread still stores every frame.
void BM_HubLogEventWithItsShareOfTheFrameWrite(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const testing_support::TempFolder folder;
    BrimoSDKSlim::ServiceAnalyticsSettings settings;
    settings.dataFolder = folder.path();
    settings.outbox.maxStoredEvents = 100000;
    BrimoSDKSlim::ServiceAnalyticsClients clients(std::move(settings), {});
    engine::Engine engine;
    engine.System<engine::OutsideServices>().Provide<BrimoSDKSlim::AnalyticsClients>(&clients);
    auto& hub =
        engine.CreateGameObject("AnalyticsManager").AddComponent<BrimoSDKSlim::AnalyticsManager>();
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            hub.LogEvent("OnApplicationPause", "True", "None", 0);
        }
        clients.Pump(false);
    }
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * perFrame),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HubLogEventWithItsShareOfTheFrameWrite)->Arg(1)->Arg(4)->Arg(32);

}  // namespace
