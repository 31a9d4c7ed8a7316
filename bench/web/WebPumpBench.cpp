// The main thread's cost of one WebClient::Pump(), with nothing to do and with transfers in
// flight against a server on 127.0.0.1 that holds its answers until the benchmark ends.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/services/web/WebClient.h"
#include "tests/support/ServerThread.h"

namespace {

using engine::services::WebClient;
using engine::services::WebTransfer;

// Each /held request parks its handler thread on the condition variable until the destructor sets
// releasing_, so transfers stay in flight for as long as the object lives.
class HoldingServer {
public:
    HoldingServer() {
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            // Waiting gives the mutex up, which lets further requests be counted and Arrived()
            // read the count meanwhile.
            released_.wait(lock, [this] { return releasing_; });
            res.set_content("released", "text/plain");
        });
        serving_.emplace(server_);
    }
    ~HoldingServer() {
        {
            // The flag changes under the mutex, so a handler between testing it and falling asleep
            // cannot miss the wake-up.
            const std::lock_guard lock(mutex_);
            releasing_ = true;
        }
        released_.notify_all();
        // Members are destroyed in reverse order, so without this serving_ would outlive the mutex
        // and condition variable its handlers use.
        serving_.reset();
    }

    std::string HeldUrl() const {
        return "http://127.0.0.1:" + std::to_string(serving_->port()) + "/held";
    }
    int Arrived() {
        const std::lock_guard lock(mutex_);
        return arrived_;
    }

private:
    httplib::Server server_;
    std::optional<testing_support::ServerThread> serving_;
    std::mutex mutex_;
    std::condition_variable released_;
    int arrived_ = 0;
    bool releasing_ = false;
};

// The inner scope destroys the client first, then the transfers and last the server go. With an
// argument of 0 nothing is fetched, the wait ends at once and an idle Pump() is timed.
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
        // Had a transfer ended early, the loop would have timed fewer than `count` of them.
        if (client.InFlight() != static_cast<std::size_t>(count)) {
            state.SkipWithError("a transfer ended while it was measured");
        }
    }
}
BENCHMARK(BM_PumpWithTransfersInFlight)->Arg(0)->Arg(4);

}  // namespace
