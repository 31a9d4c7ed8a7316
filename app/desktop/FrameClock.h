#pragma once

// Frame timing for a window: the step each frame hands the game, and a cap on the frame rate
// for displays without vsync.

#include <chrono>
#include <optional>

// The real frame time kept within what the game steps well: long stalls (a dragged window,
// a breakpoint) do not become one huge step, and tiny frames do not pile up rounding.
double ClampedFrameSeconds(double measuredSeconds);

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    // `fixedSeconds` set: every frame steps exactly that (repeatable runs). Otherwise the
    // clamped real time since the last frame.
    explicit FrameClock(std::optional<double> fixedSeconds);

    double NextStep();
    // The real time between the last two NextStep calls.
    double measuredSeconds() const { return measuredSeconds_; }
    // Sleeps until a 60 Hz frame's time has passed since the previous call.
    void WaitForFrameSlot();

private:
    std::optional<double> fixedSeconds_;
    Clock::time_point lastFrame_;
    Clock::time_point nextSlot_;
    double measuredSeconds_ = 0.0;
};
