// Saves on the main thread: one write that changes a stored value, committed to a real file in
// a temporary folder, as the game saves a balance or a setting. Every write is timed on its
// own, so the run reports the median and the 99th percentile beside the mean.
// Goal: median at most 50 us, p99 at most 200 us.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/services/KeyValueStore.h"

namespace {

double Percentile(std::vector<double>& samples, double fraction) {
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

void BM_SaveThatChangesAValue(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "kv-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::unique_ptr<engine::services::KeyValueStore> store =
        engine::services::KeyValueStore::Open(std::filesystem::path(folder) / "prefs.sqlite");
    if (store == nullptr) {
        state.SkipWithError("the store did not open");
        return;
    }
    store->SetInt("coins", 0);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int coins = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->SetInt("coins", ++coins);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!micros.empty()) {
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p99_us"] = Percentile(micros, 0.99);
    }
}
BENCHMARK(BM_SaveThatChangesAValue)->Unit(benchmark::kMicrosecond);

}  // namespace
