/*
 * Drives coroutines through the frame: starting one wraps it in a task and runs it at once, a wait
 * records what the task needs and hands control back, and the resume passes continue tasks whose
 * wait is due. Awaiters reach the scheduler through the task pointer in the coroutine's promise.
 * Ended, stopped and failed routines share one cleanup, which destroys the frames but leaves the
 * task in the vector with a null root. Such tasks are swept out later, since passes walk the
 * vector by index.
 */
#include "platform/engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log/Log.h"
#include "platform/engine/routines/Waits.h"

namespace engine {
namespace {

// Sums of frame times land a hair short of the exact instant a wait names.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// A nested coroutine that ends passes control straight to the parent that awaited it. A root, or a
// coroutine whose task has failed, returns to the caller of resume instead, so an exception in a
// child ends the whole routine and its parent never continues.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation &&
        !(promise.task != nullptr && *promise.task->state == RoutineState::Failed)) {
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrowing the exception in flight gives access to its type; one not derived from
        // std::exception keeps the default text.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    const std::string name = task != nullptr && !task->name.empty() ? task->name : "a routine";
    Log::Error("Routine " + name + " stopped: " + what);
    if (task != nullptr) {
        *task->state = RoutineState::Failed;
    }
}

// The child inherits the task before its body runs, because its own waits look the scheduler up
// there. Returning the child's handle starts it in place of the parent.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

// The handle is that of the coroutine that awaits, possibly a nested one, so the task later
// resumes at the innermost point and not at its root.
void detail::Suspend(Routine::Handle waiting, WaitKind kind, double seconds) {
    RoutineTask* task = waiting.promise().task;
    task->scheduler->Suspend(*task, waiting, kind, seconds);
}

void detail::SuspendUntil(Routine::Handle waiting, std::function<bool()>&& until) {
    RoutineTask* task = waiting.promise().task;
    task->scheduler->SuspendUntil(*task, waiting, std::move(until));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        // Finished tasks that were not swept out yet have a null root; their frames are already
        // gone.
        if (task->root) {
            task->root.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine, std::string name) {
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->name = std::move(name);
    task->scheduler = this;
    task->root = root;
    task->waiting = root;
    // Task pointer and both lists must be set before the first resume: the body may wait, start
    // other routines or stop its own owner right away.
    root.promise().task = task.get();
    RoutineTask& started = *task;
    byOwner_[owner].push_back(&started);
    tasks_.push_back(std::move(task));
    // Taken before the routine runs, as the sweep below may free the task if it ends without
    // waiting. The shared state keeps the handle's answer valid after that.
    const RoutineHandle handle{started.id, started.state};
    Resume(started);
    CompactIfMostlyFinished();
    return handle;
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> waiting, WaitKind kind,
                               double seconds) {
    task.waiting = waiting;
    task.wait = kind;
    // Time, frame and step are all noted whatever the kind; each pass compares just the ones it
    // needs.
    task.wakeTime = time_.time() + seconds;
    task.waitFrame = time_.frameCount();
    task.waitStep = time_.physicsStepCount();
    ++Waiting(kind);
}

void RoutineScheduler::SuspendUntil(RoutineTask& task, std::coroutine_handle<> waiting,
                                    std::function<bool()>&& until) {
    Suspend(task, waiting, WaitKind::Until, 0.0);
    task.until = std::move(until);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // On the first run the kind is still Running and no wait was counted, so there is nothing to
    // take back.
    if (task.wait != WaitKind::Running) {
        --Waiting(task.wait);
        if (task.wait == WaitKind::Until) {
            task.until = nullptr;
        }
        task.wait = WaitKind::Running;
    }
    // While listed here a task may be marked as stopped but not destroyed, since its frames are in
    // use further up the call stack.
    executing_.push_back(&task);
    task.waiting.resume();
    executing_.pop_back();
    // A root that threw, or was stopped during its last stretch, already has its end state, which
    // must not turn into Finished.
    if (task.root.done() && !task.ended()) {
        *task.state = RoutineState::Finished;
    }
    if (task.ended()) {
        Finish(task);
    }
}

bool RoutineScheduler::Executing(const RoutineTask& task) const {
    return std::ranges::find(executing_, &task) != executing_.end();
}

// Destroys the frames of an ended routine and unlinks it from its owner.
void RoutineScheduler::Finish(RoutineTask& task) {
    ++finishedCount_;
    // A routine stopped while suspended, or one that suspended after being stopped, still counts
    // as waiting. Left in place, that count would keep passes from being skipped.
    if (task.wait != WaitKind::Running) {
        --Waiting(task.wait);
        task.wait = WaitKind::Running;
    }
    if (auto owned = byOwner_.find(task.owner); owned != byOwner_.end()) {
        std::erase(owned->second, &task);
        if (owned->second.empty()) {
            byOwner_.erase(owned);
        }
    }
    // The root is cleared before the frames go, so code run by their destructors already sees a
    // task without one.
    Routine::Handle root = std::exchange(task.root, {});
    root.destroy();
}

// A routine stopped while it runs is destroyed once it next suspends.
void RoutineScheduler::StopTask(RoutineTask& task) {
    if (task.ended()) {
        return;
    }
    *task.state = RoutineState::Stopped;
    if (!Executing(task)) {
        Finish(task);
    }
}

template <class Due>
void RoutineScheduler::ResumeDue(WaitKind kind, Due&& due) {
    if (Waiting(kind) == 0) {
        return;
    }
    ++passDepth_;
    // Routines started during the pass wait for the next one.
    const std::size_t count = tasks_.size();
    // Each slot is visited once, so a routine that waits for the same kind again is not resumed
    // twice in a pass. Indexes stay valid as the vector grows, and nothing is erased while
    // passDepth_ is above zero.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.ended() && task.wait == kind && due(task)) {
            Resume(task);
        }
    }
    // The depth must drop first, or the sweep would refuse to run; inside an outer pass it still
    // does.
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
    // The three kinds share one loop, which keeps start order across them.
    if (Waiting(WaitKind::NextFrame) + Waiting(WaitKind::Seconds) + Waiting(WaitKind::Until) == 0) {
        return;
    }
    const std::uint64_t frame = time_.frameCount();
    const double now = time_.time();
    ++passDepth_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        // A wait begun in frame 41 is skipped while the count is 41 and first looked at in frame
        // 42, even if its seconds are zero or negative.
        if (task.ended() || task.waitFrame >= frame) {
            continue;
        }
        bool due = false;
        switch (task.wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                // With a wake time of 10.5, a clock at 10.4999995 is due, as adding the tolerance
                // gives 10.5000005.
                due = now + kTimeTolerance >= task.wakeTime;
                break;
            case WaitKind::Until:
                due = task.until && task.until();
                break;
            default:
                break;
        }
        // The predicate is outside code and may have stopped this very routine, so its state is
        // checked again.
        if (due && !task.ended()) {
            Resume(task);
        }
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t frame = time_.frameCount();
    // Unlike the other passes this one accepts waits from the current frame.
    ResumeDue(WaitKind::EndOfFrame,
              [frame](const RoutineTask& task) { return task.waitFrame <= frame; });
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
    const std::uint64_t step = time_.physicsStepCount();
    // A wait begun at step count 7 is due once the count reaches 8.
    ResumeDue(WaitKind::PhysicsStep,
              [step](const RoutineTask& task) { return task.waitStep < step; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* task = Find(handle)) {
        StopTask(*task);
        CompactIfMostlyFinished();
    }
}

void RoutineScheduler::StopAll(ObjectId owner) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    // Stopping edits the owner's list: work on a copy.
    const std::vector<RoutineTask*> tasks = owned->second;
    for (RoutineTask* task : tasks) {
        StopTask(*task);
    }
    CompactIfMostlyFinished();
}

void RoutineScheduler::StopByName(ObjectId owner, std::string_view name) {
    auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    const std::vector<RoutineTask*> tasks = owned->second;
    for (RoutineTask* task : tasks) {
        if (task->name == name) {
            StopTask(*task);
        }
    }
    CompactIfMostlyFinished();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle) != nullptr;
}

std::size_t RoutineScheduler::CountOwnedBy(ObjectId owner) const {
    // Ended tasks may still sit in the vector and have to be filtered out.
    return static_cast<std::size_t>(std::ranges::count_if(
        tasks_, [owner](const auto& task) { return !task->ended() && task->owner == owner; }));
}

std::size_t RoutineScheduler::Count() const {
    return tasks_.size() - finishedCount_;
}

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) {
        return nullptr;
    }
    // Ids grow with start order, so the vector is sorted by id.
    auto it =
        std::ranges::lower_bound(tasks_, handle.id, {}, [](const auto& task) { return task->id; });
    // The search yields the first id not below the wanted one: with ids 1, 4 and 7 left, looking
    // for 5 lands on 7, hence the comparison.
    if (it == tasks_.end() || (*it)->id != handle.id || (*it)->ended()) {
        return nullptr;
    }
    return it->get();
}

// Unlinking is a sweep over all tasks; between passes do it only once most of them are gone, so
// stopping many routines one by one stays linear.
void RoutineScheduler::CompactIfMostlyFinished() {
    // With 10 tasks, 5 finished ones are left alone and the sixth triggers the sweep.
    if (finishedCount_ * 2 > tasks_.size()) {
        Compact();
    }
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0 || finishedCount_ == 0) {
        return;
    }
    std::erase_if(tasks_, [](const auto& task) { return !task->root; });
    finishedCount_ = 0;
}

}  // namespace engine
