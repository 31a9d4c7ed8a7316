// The main thread's cost of one WebClient::Pump(), with nothing to do and with transfers in
// flight against a server on 127.0.0.1 that holds its answers until the benchmark ends.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/web/WebClient.h"

namespace {

using engine::services::WebClient;
using engine::services::WebTransfer;

class HoldingServer {
public:
    HoldingServer() {
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            released_.wait(lock, [this] { return releasing_; });
            res.set_content("released", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~HoldingServer() {
        {
            const std::lock_guard lock(mutex_);
            releasing_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string HeldUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/held"; }
    int Arrived() {
        const std::lock_guard lock(mutex_);
        return arrived_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    int arrived_ = 0;
    bool releasing_ = false;
};

void BM_PumpWithTransfersInFlight(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    HoldingServer server;
    std::vector<WebTransfer> transfers;
    {
        WebClient client;
        for (int i = 0; i < count; ++i) {
            transfers.push_back(client.Fetch({server.HeldUrl()}));
        }
        // Every request is sent and waiting for its answer before timing starts.
        while (server.Arrived() < count) {
            client.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (auto _ : state) {
            client.Pump();
        }
        if (client.InFlight() != static_cast<std::size_t>(count)) {
            state.SkipWithError("a transfer ended while it was measured");
        }
    }
}
BENCHMARK(BM_PumpWithTransfersInFlight)->Arg(0)->Arg(4);

}  // namespace
