#pragma once

// The time source of the house-ad network's worker. The steady clock is real time; the manual
// clock only moves when told to and wakes the waiting worker, so tests and headless runs step
// ad time with their frames and never sleep.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace engine::services {

class AdClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;
    using ListenerId = std::uint64_t;

    virtual ~AdClock() = default;

    // Any thread.
    virtual TimePoint Now() const = 0;
    // Blocks with `lock` held on entry and on return, until `deadline`, a notification of
    // `wake`, or a spurious wake-up: callers check again.
    virtual void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           TimePoint deadline) const = 0;

    // `moved` is called (on the thread that moves the clock) after every jump of time, so a
    // waiter can be woken; never called by a clock that moves by itself. Remove it before it
    // dangles; removal waits for a call in progress.
    virtual ListenerId AddTimeMovedListener(std::function<void()> moved) = 0;
    virtual void RemoveTimeMovedListener(ListenerId id) = 0;
};

class SteadyAdClock final : public AdClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   TimePoint deadline) const override;
    ListenerId AddTimeMovedListener(std::function<void()> /*moved*/) override { return 0; }
    void RemoveTimeMovedListener(ListenerId /*id*/) override {}
};

// Starts at zero; Advance() moves it.
class ManualAdClock final : public AdClock {
public:
    TimePoint Now() const override;
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   TimePoint deadline) const override;
    ListenerId AddTimeMovedListener(std::function<void()> moved) override;
    void RemoveTimeMovedListener(ListenerId id) override;

    // Any thread. Negative steps are ignored: time never runs backwards.
    void Advance(Duration step);
    void AdvanceSeconds(double seconds);

private:
    std::atomic<Duration::rep> elapsed_ = 0;
    std::mutex listenersMutex_;
    std::map<ListenerId, std::function<void()>> listeners_;
    ListenerId nextListener_ = 1;
};

// Seconds as the clock's duration, rounded to its tick.
AdClock::Duration SecondsToDuration(double seconds);
double DurationToSeconds(AdClock::Duration duration);

}  // namespace engine::services
