// The game's side of the hand-over: the engine's "ads" pump draining the network's queue once
// a frame (0, 10 and 1,000 steps queued by the ad client), and how many engine frames at 60 Hz
// pass from an event on the house-ad network's thread to the ad client's step for it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "ads/GoogleAdMobController.h"
#include "gamekit/Prefs.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/services/OutsideServices.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/ads/HouseAdNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;

// Only the pumps' run is timed; the posts before it are not.
void BM_EnginePumpDrainsTheAdQueue(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::services::HouseAdConfig config;
    config.testMode = true;
    engine::services::HouseAdNetwork network(config);
    engine::Engine engine;
    auto& services = engine.System<engine::OutsideServices>();
    services.AddPump("ads", [&network] { network.MainLoop().Drain(); });
    const engine::services::DispatchToken owner;
    std::int64_t ran = 0;
    for (auto _ : state) {
        for (int post = 0; post < count; ++post) {
            network.MainLoop().PostFor(owner.Watch(), [&ran] { ++ran; });
        }
        const Clock::time_point start = Clock::now();
        services.BeforeUpdate();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EnginePumpDrainsTheAdQueue)->Arg(0)->Arg(10)->Arg(1000)->UseManualTime();

// One iteration: an interstitial on screen is closed; its "closed" comes on the network's
// thread, and the client's step (a replacement requested) runs in a later engine frame.
void BM_ClientStepAfterANetworkEvent(benchmark::State& state) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    engine::services::HouseAdConfig config;
    config.testMode = true;
    config.interstitialCloseSeconds = 0.0;
    config.openSeconds = 0.0;
    engine::services::HouseAdNetwork network(config);
    RegisterAdsTypes();
    engine::services::BuildSettings settings;
    settings.Set("app.productName", "Doorbell Dash");
    settings.Set("ads.testDeviceHash", "");
    engine::EngineOptions options;
    options.settings = &settings;
    engine::Engine engine(options);
    auto& services = engine.System<engine::OutsideServices>();
    services.Provide<engine::services::AdNetwork>(&network);
    services.AddPump("ads", [&network] { network.MainLoop().Drain(); });
    Prefs::Write(PrefKeys::ConsentPopUp, 2);
    Prefs::Write(PrefKeys::AndriodInterstitial, "bench-interstitial");

    engine::GameObject& holder = engine.CreateGameObject("Ads");
    auto& facade = holder.AddComponent<AdsManager>();
    auto& client = holder.AddComponent<GoogleAdMobController>();
    facade.admobscript = client;
    std::atomic<std::uint64_t> closedOnFrame = 0;
    client.OnAdClosedEvent.AddListener([&] { closedOnFrame = engine.time().frameCount(); });

    Clock::time_point next = Clock::now();
    const auto stepFrame = [&] {
        next += frame;
        std::this_thread::sleep_until(next);
        engine.Step(kFrameSeconds);
    };
    facade.InitAds();
    while (!facade.isAdsInitialize || !client.interstitialAd->IsLoaded()) {
        stepFrame();
    }
    std::uint64_t framesWaited = 0;
    for (auto _ : state) {
        const engine::services::FullScreenAd* shown = client.interstitialAd.get();
        client.ShowInterstitialAd();
        while (!network.Presented() || !network.Presented()->canClose) {
            stepFrame();
        }
        network.ClosePresented();
        while (client.interstitialAd.get() == shown) {
            stepFrame();
        }
        framesWaited += engine.time().frameCount() - closedOnFrame.load();
        while (!client.interstitialAd->IsLoaded()) {
            stepFrame();
        }
    }
    state.counters["frames"] =
        static_cast<double>(framesWaited) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClientStepAfterANetworkEvent)
    ->Iterations(60)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
