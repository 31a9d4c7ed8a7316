/*
 * Keeps listeners in the order they were added, each tied to an owner component, and calls them
 * with the new area. Listeners may add or remove entries during a call, so Invoke walks a list of
 * ids taken beforehand and looks each one up again.
 */
#include "shell/screens/SafeAreaChangedEvent.h"

#include <algorithm>
#include <utility>

SafeAreaChangedEvent::ListenerId SafeAreaChangedEvent::Add(engine::Component& owner,
                                                           Listener listener) {
    const ListenerId id = nextId_++;
    entries_.push_back({id, engine::Ref<engine::Component>(owner), std::move(listener)});
    return id;
}

void SafeAreaChangedEvent::Remove(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

void SafeAreaChangedEvent::Invoke(engine::Rect safeArea) {
    // Entries whose owner is gone are dropped here, even if nobody removed them.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.owner; });
    std::vector<ListenerId> due;
    due.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        due.push_back(entry.id);
    }
    for (ListenerId id : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& entry) { return entry.id == id; });
        // An earlier listener in this round may have removed this entry or destroyed its owner.
        // Listeners added during the round wait for the next one.
        if (it == entries_.end() || !it->owner) {
            continue;
        }
        // A copy: the call may remove this very entry.
        const Listener listener = it->listener;
        listener(safeArea);
    }
}

std::size_t SafeAreaChangedEvent::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& entry) { return static_cast<bool>(entry.owner); }));
}
