#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/GameLog.h"
#include "app/GameSession.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int /*signal*/) {
    stopRequested = true;
}

}  // namespace

int RunHeadless(const GameOptions& options) {
    if (!StartGameLog(options)) {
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
    while (!stopRequested && !session->finishedWith() &&
           (!options.frames || frames < *options.frames)) {
        session->Step(options.frameSeconds);
        ++frames;
        // A bot plays as fast as it can; a person's run keeps to the clock.
        if (!options.frames && !options.autoplay) {
            nextFrame += frameTime;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    session->Shutdown(frames);
    return session->finishedWith().value_or(0);
}
