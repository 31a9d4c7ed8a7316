/*
 * Keeps the listeners and the scene's calls in immutable lists behind one mutex, in a block shared
 * by the list and its raisers. A change builds a new list and swaps the pointer; Raise copies both
 * pointers under the lock and works on them after releasing it. A listener may therefore add or
 * remove listeners itself without a deadlock.
 */
#include "ads/AdEventList.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/FieldVisitor.h"

namespace {

using Listener = std::pair<AdEventList::ListenerId, std::function<void()>>;
using Listeners = std::vector<Listener>;
using Calls = std::vector<engine::BoundCall>;

}  // namespace

struct AdEventList::Raiser::Shared {
    mutable std::mutex mutex;
    std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
    std::shared_ptr<const Calls> calls = std::make_shared<const Calls>();
    ListenerId nextId = 1;
};

AdEventList::AdEventList() : shared_(std::make_shared<Raiser::Shared>()) {
}

AdEventList::ListenerId AdEventList::AddListener(std::function<void()> listener) {
    const std::lock_guard lock(shared_->mutex);
    auto changed = std::make_shared<Listeners>(*shared_->listeners);
    const ListenerId id = shared_->nextId++;
    changed->emplace_back(id, std::move(listener));
    shared_->listeners = std::move(changed);
    return id;
}

void AdEventList::RemoveListener(ListenerId id) {
    // Declared before the lock, so it is destroyed after the unlock: a listener's destructor may
    // then call into this list.
    std::shared_ptr<const Listeners> dropped;
    const std::lock_guard lock(shared_->mutex);
    auto changed = std::make_shared<Listeners>(*shared_->listeners);
    std::erase_if(*changed, [id](const Listener& entry) { return entry.first == id; });
    // The old list may hold the last copy of a listener: it goes after the lock.
    dropped = std::exchange(shared_->listeners, std::move(changed));
}

void AdEventList::Raiser::Raise(const MainLoopPost& post) const {
    if (!shared_) {
        return;
    }
    std::shared_ptr<const Listeners> listeners;
    std::shared_ptr<const Calls> calls;
    {
        const std::lock_guard lock(shared_->mutex);
        listeners = shared_->listeners;
        calls = shared_->calls;
    }
    for (const auto& [id, listener] : *listeners) {
        listener();
    }
    if (!calls->empty() && post) {
        // The queued function owns the list it captured, so a later Fields cannot change what it
        // invokes.
        post([calls] {
            for (const engine::BoundCall& call : *calls) {
                call.Invoke();
            }
        });
    }
}

void AdEventList::Fields(engine::FieldVisitor& visitor) {
    // The visitor works on a copy while the mutex is free; the result then replaces the old list
    // whole.
    Calls calls;
    {
        const std::lock_guard lock(shared_->mutex);
        calls = *shared_->calls;
    }
    visitor.Field("calls", calls);
    const std::lock_guard lock(shared_->mutex);
    shared_->calls = std::make_shared<const Calls>(std::move(calls));
}
