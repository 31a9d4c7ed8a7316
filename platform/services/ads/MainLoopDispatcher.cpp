/*
 * Moves tasks between threads by swapping vectors: posts append to queued_ under the mutex, and a
 * drain swaps that batch into draining_ and runs it with the mutex released, so a running task may
 * itself post or close. Setting closed_ makes later posts fail and ends a drain between two tasks.
 */
#include "platform/services/ads/MainLoopDispatcher.h"

#include <utility>

#include "platform/engine/log/Log.h"

namespace engine::services {

bool MainLoopDispatcher::Post(Task task) {
    return Enqueue(Entry{std::move(task), {}, false});
}

bool MainLoopDispatcher::PostFor(const DispatchToken& token, Task task) {
    return Enqueue(Entry{std::move(task), token.Watch(), true});
}

bool MainLoopDispatcher::PostFor(std::weak_ptr<const void> owner, Task task) {
    return Enqueue(Entry{std::move(task), std::move(owner), true});
}

bool MainLoopDispatcher::Enqueue(Entry entry) {
    if (!entry.task) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    if (closed_) {
        return false;
    }
    queued_.push_back(std::move(entry));
    return true;
}

std::size_t MainLoopDispatcher::Drain() {
    if (inDrain_) {
        Log::Error("A main-loop task drained the main-loop queue; it runs once per frame only");
        return 0;
    }
    {
        const std::lock_guard lock(mutex_);
        if (queued_.empty()) {
            return 0;
        }
        // draining_ was cleared by the previous drain, so the swap leaves queued_ empty and gives
        // it that vector's storage.
        draining_.swap(queued_);
    }
    inDrain_ = true;
    std::size_t ran = 0;
    for (Entry& entry : draining_) {
        if (closed_.load(std::memory_order_acquire)) {
            break;
        }
        // An empty weak_ptr also counts as expired, so without the guarded flag each plain Post
        // would be dropped here.
        if (entry.guarded && entry.owner.expired()) {
            continue;
        }
        entry.task();
        ++ran;
    }
    draining_.clear();
    inDrain_ = false;
    return ran;
}

void MainLoopDispatcher::Close() {
    // Declared outside the locked block so that the dropped tasks and their captures are destroyed
    // with the mutex free; a destructor that posts would otherwise deadlock.
    std::vector<Entry> dropped;
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queued_);
    }
}

bool MainLoopDispatcher::IsClosed() const {
    return closed_.load(std::memory_order_acquire);
}

std::size_t MainLoopDispatcher::QueuedCount() const {
    const std::lock_guard lock(mutex_);
    return queued_.size();
}

}  // namespace engine::services
