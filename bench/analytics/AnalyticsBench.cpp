// The main thread's cost of logging analytics events, each with its share of the frame's Commit,
// and the time to deliver a thousand events to a collector on this machine.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/log/Log.h"
#include "platform/services/analytics/AppsFlyerClient.h"
#include "platform/services/analytics/GameAnalyticsClient.h"
#include "platform/services/analytics/Outbox.h"
#include "tests/support/ServerThread.h"
#include "tests/support/TempFolder.h"

namespace engine::services {
namespace {

// Accepts everything, as a collector on this machine.
class LoopbackCollector {
public:
    LoopbackCollector() {
        server_.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
            const bool init = request.path.ends_with("/init");
            response.set_content(init ? R"({"enabled":true,"server_ts":0})" : "{}",
                                 "application/json");
        });
        serving_.emplace(server_);
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(serving_->port()); }

private:
    httplib::Server server_;
    std::optional<testing_support::ServerThread> serving_;
};

GameAnalyticsConfig BenchConfig(const std::string& baseUrl) {
    GameAnalyticsConfig config;
    config.baseUrl = baseUrl;
    config.device.userId = "bench-player";
    config.device.build = "1.0.0";
    config.delivery.sendInterval = std::chrono::milliseconds(0);
    return config;
}

// state.range(0) events a frame, then the frame's Commit. No keys, so nothing is sent; the
// writer thread still stores every frame.
void BM_GameAnalyticsDesignEventWithItsShareOfCommit(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const testing_support::TempFolder folder;
    const std::unique_ptr<Outbox> outbox = Outbox::Open(folder.path(), OutboxOptions{100000});
    GameAnalyticsClient client(*outbox, BenchConfig("https://localhost"));
    const int perFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            client.AddDesignEvent("OnApplicationPause:True:None", 1.0);
        }
        outbox->Commit();
    }
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * perFrame),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    outbox->Flush();
}
BENCHMARK(BM_GameAnalyticsDesignEventWithItsShareOfCommit)->Arg(1)->Arg(4)->Arg(32);

void BM_AppsFlyerEventWithItsShareOfCommit(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const testing_support::TempFolder folder;
    const std::unique_ptr<Outbox> outbox = Outbox::Open(folder.path(), OutboxOptions{100000});
    AppsFlyerConfig config;
    config.identity = {"com.maker.game", "1415211453000-6513894", "", ""};
    AppsFlyerClient client(*outbox, config);
    const StringPairs values{{"Network", "ironSource"}, {"Placement", "menu"}, {"Success", "true"}};
    for (auto _ : state) {
        client.LogEvent("ad_show", values);
        outbox->Commit();
    }
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    outbox->Flush();
}
BENCHMARK(BM_AppsFlyerEventWithItsShareOfCommit);

// From handing in 1,000 events to the collector having accepted them all: storing, reading,
// compressing, signing, sending in batches and deleting.
void BM_DeliverThousandEventsToLoopback(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const testing_support::TempFolder folder;
    const LoopbackCollector collector;
    const std::unique_ptr<Outbox> outbox = Outbox::Open(folder.path());
    GameAnalyticsConfig config = BenchConfig(collector.BaseUrl());
    config.gameKey = "bench-game-key";
    config.secretKey = "bench-secret-key";
    GameAnalyticsClient client(*outbox, config);
    for (auto _ : state) {
        const std::uint64_t before = client.Counters().delivered;
        for (int i = 0; i < 1000; ++i) {
            client.AddDesignEvent("Level:" + std::to_string(i % 50) + ":Start", i);
        }
        outbox->Commit();
        while (client.Counters().delivered < before + 1000) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
}
BENCHMARK(BM_DeliverThousandEventsToLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine::services
