// One whole desktop frame of the busiest street at the phone's size: the game's step, the 3D
// pass, the labels and canvases, and the swap with vsync off, until the pixels are done. Needs a
// display (xvfb-run) or SDL_VIDEODRIVER=offscreen.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/desktop/Frontend.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/view/ViewSystem.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough for the scene to load and the street's walkers to set off.
constexpr int kWarmUpFrames = 120;

void BM_BusiestStreetFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("desktop-bench-" + std::to_string(getpid()));
    GameOptions options;
    options.assetsFolder = GAME_ASSETS_FOLDER;
    options.dataFolder = data;
    options.seed = 3;
    engine::services::RecordingUrlOpener urlOpener;
    auto session = GameSession::Start(options, urlOpener);
    Frontend frontend;
    std::string error;
    if (!session || !frontend.Open(WindowUse::Screenshot, error)) {
        state.SkipWithError(session ? error.c_str() : "the game session did not start");
        return;
    }
    frontend.window->DisableVsync();
    engine::Engine& engine = session->engine();
    const WindowSize size = frontend.window->drawableSize();
    engine.System<engine::ViewSystem>().screen().SetResolution(size.width, size.height);
    // The build's last scene is its busiest street.
    engine.scenes().LoadSceneAsync(engine.scenes().sceneCount() - 1);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        session->Step(kFrameSeconds);
    }
    state.SetLabel(engine.scenes().activeName() + " " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));

    for (auto _ : state) {
        session->Step(kFrameSeconds);
        frontend.Draw(engine, nullptr);
        frontend.window->Present();
        // Software GL renders behind the caller's back: the frame counts once its pixels exist.
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    session->Shutdown(kWarmUpFrames + static_cast<std::int64_t>(state.iterations()));
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_BusiestStreetFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
