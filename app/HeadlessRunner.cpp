#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/GameSession.h"
#include "platform/engine/log/Log.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int /*signal*/) {
    stopRequested = true;
}

}  // namespace

int RunHeadless(const GameOptions& options) {
    if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
        return 1;
    }
    // A headless run has no browser: it logs and keeps the addresses.
    engine::services::RecordingUrlOpener urlOpener;
    auto session = GameSession::Start(options, urlOpener);
    if (!session) {
        return 2;
    }

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.frameSeconds));
    auto nextFrame = Clock::now();
    std::int64_t frames = 0;
    while (!stopRequested && (!options.frames || frames < *options.frames)) {
        session->Step(options.frameSeconds);
        ++frames;
        if (!options.frames) {
            nextFrame += frameTime;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    session->Shutdown(frames);
    return 0;
}
