#pragma once

// A class-wide notification: one listener list, however many instances the class has. Each
// listener is tied to the component that added it: a listener whose component is gone is dropped
// instead of called, and one removed while the event is being raised is not called any more, so
// listeners may come and go from inside a call. Listeners added during a call wait for the next.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

template <class... Args>
class ComponentEvent {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    ListenerId Add(engine::Component& owner, Listener listener) {
        const ListenerId id = nextId_++;
        entries_.push_back({id, engine::Ref<engine::Component>(owner), std::move(listener)});
        return id;
    }

    void Remove(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }

    void Invoke(const Args&... args) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.owner; });
        std::vector<ListenerId> due;
        due.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            due.push_back(entry.id);
        }
        for (ListenerId id : due) {
            auto it = std::find_if(entries_.begin(), entries_.end(),
                                   [id](const Entry& entry) { return entry.id == id; });
            if (it == entries_.end() || !it->owner) {
                continue;
            }
            // A copy: the call may remove this very entry.
            const Listener listener = it->listener;
            listener(args...);
        }
    }

    // Listeners whose component is still there.
    std::size_t listenerCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(),
                          [](const Entry& entry) { return static_cast<bool>(entry.owner); }));
    }

private:
    struct Entry {
        ListenerId id;
        engine::Ref<engine::Component> owner;
        Listener listener;
    };

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};
