#pragma once

// Owns every started routine and resumes them at their points of the frame.
//
// Routines are kept in start order and resumed in that order. A routine that is stopped while it
// runs (it deactivated its own object, say) is destroyed as soon as it next suspends; one that is
// stopped while suspended is destroyed at once. Tasks are only unlinked between passes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/ObjectId.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/routines/RoutineTask.h"

namespace engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns a null handle if it ended right away.
    RoutineHandle Start(ObjectId owner, Routine routine, std::string name = {});

    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    void StopByName(ObjectId owner, std::string_view name);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t CountOwnedBy(ObjectId owner) const;
    std::size_t Count() const;

    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeAfterPhysicsStep();

    void Suspend(RoutineTask& task, std::coroutine_handle<> waiting, WaitKind kind, double seconds);
    void SuspendUntil(RoutineTask& task, std::coroutine_handle<> waiting,
                      std::function<bool()>&& until);

private:
    template <class Due>
    void ResumeDue(WaitKind kind, Due&& due);
    void Resume(RoutineTask& task);
    void StopTask(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();
    void CompactIfMostlyFinished();
    RoutineTask* Find(RoutineHandle handle) const;
    std::size_t& Waiting(WaitKind kind) { return waiting_[static_cast<std::size_t>(kind)]; }

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    // Live tasks by owner, so stopping one component's routines does not scan them all.
    std::unordered_map<ObjectId, std::vector<RoutineTask*>> byOwner_;
    // How many tasks wait for each kind of wait, so passes with nothing to do are skipped.
    std::array<std::size_t, 6> waiting_{};
    std::uint64_t nextId_ = 1;
    std::size_t finishedCount_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
