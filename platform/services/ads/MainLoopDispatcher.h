#pragma once

// Hands work from other threads (the ad network's) to the game's main loop. Any thread may
// post; the engine drains the queue once per frame on the main thread. A drain runs what was
// queued before it started, in posting order; work posted while draining runs next frame.
//
// Hazard: queued work runs a frame later, when what it points at may be gone. Post work that
// touches an object with PostFor(token, ...), where the object owns the DispatchToken: once the
// token is destroyed its work is dropped. Close() the dispatcher at shutdown, before the objects
// that queued work points at go away: it drops what is queued and every later post.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::services {

// Owned by an object that queued work points at; destroyed with it (main thread).
class DispatchToken {
public:
    DispatchToken() : alive_(std::make_shared<char>()) {}
    DispatchToken(const DispatchToken&) = delete;
    DispatchToken& operator=(const DispatchToken&) = delete;

    std::weak_ptr<const void> Watch() const { return alive_; }

private:
    std::shared_ptr<const void> alive_;
};

class MainLoopDispatcher {
public:
    using Task = std::function<void()>;

    MainLoopDispatcher() = default;
    MainLoopDispatcher(const MainLoopDispatcher&) = delete;
    MainLoopDispatcher& operator=(const MainLoopDispatcher&) = delete;

    // Any thread. False (and the task is dropped) once closed, or for an empty task.
    bool Post(Task task);
    // Any thread. The task runs only if the token still exists when its turn comes.
    bool PostFor(const DispatchToken& token, Task task);
    // The same for a listener that cannot reach the token itself, which may be going away on
    // the main thread meanwhile: it keeps the token's Watch() instead.
    bool PostFor(std::weak_ptr<const void> owner, Task task);

    // Main thread, once per frame, not from inside a task. Returns how many tasks ran.
    std::size_t Drain();

    // Any thread. Drops what is queued, including the rest of a drain in progress.
    void Close();
    bool IsClosed() const;
    std::size_t QueuedCount() const;

private:
    struct Entry {
        Task task;
        std::weak_ptr<const void> owner;
        bool guarded = false;
    };

    bool Enqueue(Entry entry);

    mutable std::mutex mutex_;
    std::vector<Entry> queued_;
    std::atomic<bool> closed_ = false;  // Written under the mutex, read by drains without it.
    // Main thread only; the batch is kept to reuse its storage.
    std::vector<Entry> draining_;
    bool inDrain_ = false;
};

}  // namespace engine::services
