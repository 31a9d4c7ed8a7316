#pragma once

// How long each step of a start in a window takes, up to the first frame the player sees: one
// debug line once that frame is presented ("Start-up: window 105.2 ms, fonts 0.0 ms, ...").

#include <chrono>
#include <string>
#include <string_view>

class StartupClock {
public:
    using Clock = std::chrono::steady_clock;

    StartupClock();

    // The time since the previous mark (or the start) counts as this step.
    void Mark(std::string_view step);
    // Writes the line with the total, once.
    void Finish();

private:
    Clock::time_point start_;
    Clock::time_point last_;
    std::string steps_;
    bool finished_ = false;
};
