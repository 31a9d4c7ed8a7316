/*
 * Gathers step durations into one string as Mark is called and logs it with the total in Finish; a
 * steady clock keeps changes of the system time out of the spans.
 */
#include "app/desktop/StartupClock.h"

#include <cstdio>

#include "platform/engine/log/Log.h"

namespace {

std::string Milliseconds(StartupClock::Clock::duration span) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms",
                  std::chrono::duration<double, std::milli>(span).count());
    return text;
}

}  // namespace

StartupClock::StartupClock() : start_(Clock::now()), last_(start_) {
}

void StartupClock::Mark(std::string_view step) {
    // Read once, so this step's end is exactly the next one's start.
    const Clock::time_point now = Clock::now();
    if (!steps_.empty()) {
        steps_ += ", ";
    }
    steps_ += std::string(step) + " " + Milliseconds(now - last_);
    last_ = now;
}

void StartupClock::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    engine::Log::Debug("Start-up: " + steps_ + "; first frame presented after " +
                       Milliseconds(Clock::now() - start_));
}
