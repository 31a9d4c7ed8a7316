#include "platform/services/ads/AdClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::services {
namespace {

// Far beyond any ad's timing, and well inside the clock's range.
constexpr double kLongestSeconds = 1.0e6;

}  // namespace

void SteadyAdClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                              TimePoint deadline) const {
    wake.wait_until(lock, deadline);
}

AdClock::TimePoint ManualAdClock::Now() const {
    return TimePoint{Duration{elapsed_.load(std::memory_order_acquire)}};
}

void ManualAdClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                              TimePoint /*deadline*/) const {
    // Only Advance() moves the deadline closer, and it wakes every waiter through its listener.
    wake.wait(lock);
}

AdClock::ListenerId ManualAdClock::AddTimeMovedListener(std::function<void()> moved) {
    const std::lock_guard lock(listenersMutex_);
    const ListenerId id = nextListener_++;
    listeners_.emplace(id, std::move(moved));
    return id;
}

void ManualAdClock::RemoveTimeMovedListener(ListenerId id) {
    const std::lock_guard lock(listenersMutex_);
    listeners_.erase(id);
}

void ManualAdClock::Advance(Duration step) {
    if (step <= Duration::zero()) {
        return;
    }
    elapsed_.fetch_add(step.count(), std::memory_order_acq_rel);
    // Called under the lock so a listener being removed is never called after its removal.
    const std::lock_guard lock(listenersMutex_);
    for (const auto& [id, moved] : listeners_) {
        moved();
    }
}

void ManualAdClock::AdvanceSeconds(double seconds) {
    Advance(SecondsToDuration(seconds));
}

AdClock::Duration SecondsToDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return AdClock::Duration::zero();
    }
    return std::chrono::duration_cast<AdClock::Duration>(
        std::chrono::duration<double>(std::min(seconds, kLongestSeconds)));
}

double DurationToSeconds(AdClock::Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace engine::services
