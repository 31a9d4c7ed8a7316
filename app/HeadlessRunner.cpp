#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "app/ConsentAcceptor.h"
#include "platform/engine/EngineParts.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/DataFolder.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/UrlOpener.h"
#include "shell/GameTypes.h"

namespace {

constexpr const char* kAppFolderName = "doorbell-dash";

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int /*signal*/) {
    stopRequested = true;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

int RunHeadless(const GameOptions& options) {
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        return 1;
    }
    const std::filesystem::path dataFolder =
        options.dataFolder.empty() ? engine::services::DefaultDataFolder(kAppFolderName)
                                   : options.dataFolder;
    auto prefs = engine::services::KeyValueStore::Open(engine::services::PrefsFile(dataFolder));
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    engine::services::BuildSettings settings;
    if (!settings.Load(options.assetsFolder / "settings.json", options.configFile)) {
        return 2;
    }
    // A headless run has no browser: it logs and keeps the addresses.
    engine::services::RecordingUrlOpener urlOpener;

    RegisterGameTypes();
    engine::Engine engine({.assetsFolder = options.assetsFolder,
                           .prefs = prefs.get(),
                           .settings = &settings,
                           .urlOpener = &urlOpener,
                           .seed = seed});
    engine::Log::Info("Random seed " + std::to_string(seed));
    if (options.scene >= engine.scenes().sceneCount()) {
        engine::Log::Error("--scene " + std::to_string(options.scene) +
                           " is not in the build list (" +
                           std::to_string(engine.scenes().sceneCount()) + " scenes in " +
                           options.assetsFolder.string() + ")");
        return 2;
    }
    engine::StartEngineSystems(engine);
    engine.scenes().LoadSceneAsync(options.scene);
    ConsentAcceptor consent;

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.frameSeconds));
    auto nextFrame = Clock::now();
    std::int64_t frames = 0;
    while (!stopRequested && (!options.frames || frames < *options.frames)) {
        if (options.acceptConsent) {
            consent.Tick(engine);
        }
        engine.Step(options.frameSeconds);
        ++frames;
        if (!options.frames) {
            nextFrame += frameTime;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.Shutdown();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames, " +
                      Seconds(engine.time().time()) + " s of game time");
    return 0;
}
