#pragma once

// What a routine can wait for. All waits run on game time and stand still at time scale 0.

#include <functional>
#include <utility>

#include "platform/engine/routines/Routine.h"
#include "platform/engine/routines/RoutineTask.h"

namespace engine {

namespace detail {
void Suspend(Routine::Handle waiting, WaitKind kind, double seconds);
void SuspendUntil(Routine::Handle waiting, std::function<bool()>&& until);
}  // namespace detail

// Seconds of game time; a zero or negative wait still waits until the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const {
        detail::Suspend(waiting, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after the per-frame callbacks of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const {
        detail::Suspend(waiting, WaitKind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame: after the late per-frame callbacks and the systems'
// after-frame work, before the frame's destroyed objects are removed. The frontend draws once the
// whole step is done, so what these routines change shows in this frame's picture.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const {
        detail::Suspend(waiting, WaitKind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes right after the next physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const {
        detail::Suspend(waiting, WaitKind::PhysicsStep, 0.0);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on; resumes in the first frame it holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) {
        detail::SuspendUntil(waiting, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
