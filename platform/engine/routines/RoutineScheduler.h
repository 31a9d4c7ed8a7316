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

// Names a started routine; a null handle names none (it could not be started).
struct RoutineHandle {
    std::uint64_t id = 0;
    // How the routine stands, also once it has ended and its task is gone.
    std::shared_ptr<const RoutineState> status;

    explicit operator bool() const { return id != 0; }
    RoutineState state() const { return status ? *status : RoutineState::Finished; }
    bool operator==(const RoutineHandle& other) const { return id == other.id; }
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait.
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
    bool Executing(const RoutineTask& task) const;
    void Compact();
    void CompactIfMostlyFinished();
    RoutineTask* Find(RoutineHandle handle) const;
    std::size_t& Waiting(WaitKind kind) { return waiting_[static_cast<std::size_t>(kind)]; }

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    // The tasks inside a resume right now, innermost last (a routine may start another).
    std::vector<const RoutineTask*> executing_;
    // Live tasks by owner, so stopping one component's routines does not scan them all.
    std::unordered_map<ObjectId, std::vector<RoutineTask*>> byOwner_;
    // How many tasks wait for each kind of wait, so passes with nothing to do are skipped.
    std::array<std::size_t, 6> waiting_{};
    std::uint64_t nextId_ = 1;
    std::size_t finishedCount_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
