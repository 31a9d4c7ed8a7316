// The promotion's work on the main thread, against the studio's server data served on 127.0.0.1:
// a whole download chain (three texts, the cache file handed to its writer and read back) in wall
// time and in frames, and the frames while four promotion pictures download and decode at once.

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/promo/PromoServer.h"
#include "tests/promo/PromoWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPictures = 4;
constexpr int kSide = 512;

// The sample at `fraction` of the way from the smallest to the largest.
double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

double Milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// The main thread's own processor time: what a frame costs it, whatever else the machine runs.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Noise compresses worst, so this is the slowest picture of its size to decode (about 1 MB).
std::string NoisePng() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide * kSide * 4));
    std::uint32_t seed = 12345u;
    for (std::uint8_t& value : pixels) {
        seed = seed * 1103515245u + 12345u;
        value = static_cast<std::uint8_t>(seed >> 24);
    }
    std::string png;
    stbi_write_png_to_func(&Append, &png, kSide, kSide, 4, pixels.data(), kSide * 4);
    return png;
}

void BM_WholeChainOverLoopback(benchmark::State& state) {
    promo_test::PromoServer server(std::filesystem::path(GAME_ASSETS_FOLDER) / "promo");
    promo_test::PromoWorld world({{"promo.serverBaseUrl", server.Base()}});
    double frames = 0;
    double worstFrameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Restart();
        ZORV_Kit::ZORV_Settings& settings = *world.AddRemoteSettings().ZORV_Settings_instance;
        state.ResumeTiming();
        while (settings.isInitializing == "none") {
            const Clock::time_point start = Clock::now();
            world.engine().Step(kFrame);
            worstFrameMs = std::max(worstFrameMs, Milliseconds(Clock::now() - start));
            ++frames;
            // A frame at least every millisecond: frames count how long the chain kept them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (settings.isInitializing != "true") {
            state.SkipWithError(settings.error_.c_str());
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    // The frame that hands the cache to the file writer, whose thread waits for the disk.
    state.counters["worst_frame_wall_ms"] = worstFrameMs;
}

// Frames at about the phone's pace while `pictures` promotion pictures (512x512 noise, about
// 1 MB each) download and decode; with none, the same frames of an idle engine, for comparison.
void FramesWhilePicturesLoad(benchmark::State& state, int pictures) {
    promo_test::PromoServer server(std::filesystem::path(GAME_ASSETS_FOLDER) / "promo");
    for (int i = 0; i < kPictures; ++i) {
        server.Set("/big/" + std::to_string(i) + ".png", {promo_test::Answer::Body, NoisePng()});
    }
    promo_test::PromoWorld world({{"promo.serverBaseUrl", server.Base()}});
    ZORV_Kit::ZORV_Settings& settings = *world.AddRemoteSettings().ZORV_Settings_instance;
    world.RunUntil([&] { return settings.isInitialized; });
    settings.CancelInvoke("CacheAllAds");
    world.RunUntil([&] { return world.engine().routines().CountOwnedBy(settings.id()) == 0; });
    double worstWallMs = 0;
    double worstCpuMs = 0;
    double totalCpuMs = 0;
    double frames = 0;
    double framesOver2Ms = 0;
    std::vector<double> frameCpuMs;
    for (auto _ : state) {
        settings.iconCached_Ads.clear();
        for (int i = 0; i < pictures; ++i) {
            settings.StartRoutine(
                settings.LoadImage({"Game " + std::to_string(i),
                                    "https://play.google.com/store/apps/details?id=x",
                                    "",
                                    {server.Base() + "/big/" + std::to_string(i) + ".png"}}));
        }
        double elapsedMs = 0;
        int frame = 0;
        // The idle case steps as many frames as a load of four takes.
        while (pictures > 0 ? settings.iconCached_Ads.size() < static_cast<std::size_t>(pictures)
                            : frame < 8) {
            const Clock::time_point start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            world.engine().Step(kFrame);
            const double cpuMs = ThreadCpuMs() - cpuStart;
            const double wallMs = Milliseconds(Clock::now() - start);
            elapsedMs += cpuMs;
            frameCpuMs.push_back(cpuMs);
            totalCpuMs += cpuMs;
            worstCpuMs = std::max(worstCpuMs, cpuMs);
            framesOver2Ms += cpuMs > 2.0 ? 1 : 0;
            worstWallMs = std::max(worstWallMs, wallMs);
            ++frames;
            ++frame;
            // Frames at about the phone's pace, so the downloads and the decoder have their time.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        state.SetIterationTime(elapsedMs / 1000.0);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["mean_frame_cpu_ms"] = frames > 0 ? totalCpuMs / frames : 0.0;
    state.counters["worst_frame_cpu_ms"] = worstCpuMs;
    state.counters["p999_frame_cpu_ms"] = Percentile(frameCpuMs, 0.999);
    state.counters["worst_frame_wall_ms"] = worstWallMs;
    state.counters["share_over_2ms"] = frames > 0 ? framesOver2Ms / frames : 0.0;
}

void BM_MainThreadFramesWhileFourPicturesLoad(benchmark::State& state) {
    FramesWhilePicturesLoad(state, kPictures);
}

void BM_MainThreadFramesIdle(benchmark::State& state) {
    FramesWhilePicturesLoad(state, 0);
}

BENCHMARK(BM_WholeChainOverLoopback)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadFramesWhileFourPicturesLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadFramesIdle)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
