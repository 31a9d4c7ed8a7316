/*
 * Measures the time between frames on a steady clock, which changes to the system time do not
 * disturb, and separately paces frames by a schedule of slots.
 */
#include "app/desktop/FrameClock.h"

#include <algorithm>
#include <thread>

namespace {

constexpr double kShortestStep = 1.0 / 240.0;
constexpr double kLongestStep = 1.0 / 15.0;
constexpr auto kCappedFrame = std::chrono::duration_cast<FrameClock::Clock::duration>(
    std::chrono::duration<double>(1.0 / 60.0));

}  // namespace

double ClampedFrameSeconds(double measuredSeconds) {
    // A stall of 2 s becomes a step of 1/15 s, about 67 ms, and a frame of 1 ms becomes about 4.2
    // ms.
    return std::clamp(measuredSeconds, kShortestStep, kLongestStep);
}

FrameClock::FrameClock(std::optional<double> fixedSeconds)
    : fixedSeconds_(fixedSeconds), lastFrame_(Clock::now()), nextSlot_(lastFrame_) {
}

double FrameClock::NextStep() {
    const Clock::time_point now = Clock::now();
    measuredSeconds_ = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    return fixedSeconds_ ? *fixedSeconds_ : ClampedFrameSeconds(measuredSeconds_);
}

void FrameClock::WaitForFrameSlot() {
    // Counts from the previous slot, not from now, so sleeping slightly too long does not add up
    // over frames.
    nextSlot_ += kCappedFrame;
    const Clock::time_point now = Clock::now();
    // After a stall, start counting again instead of racing to catch up.
    if (nextSlot_ < now) {
        nextSlot_ = now;
        return;
    }
    std::this_thread::sleep_until(nextSlot_);
}
