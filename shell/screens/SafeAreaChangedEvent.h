#pragma once

// The class-wide notification that the screen's safe area changed. Each listener is tied to the
// component that added it: a listener whose component is gone is dropped instead of called, and
// one removed while the event is being raised is not called any more, so listeners may come and
// go from inside a call.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"

class SafeAreaChangedEvent {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(engine::Rect)>;

    ListenerId Add(engine::Component& owner, Listener listener);
    void Remove(ListenerId id);
    void Invoke(engine::Rect safeArea);

    // Listeners whose component is still there.
    std::size_t listenerCount() const;

private:
    struct Entry {
        ListenerId id;
        engine::Ref<engine::Component> owner;
        Listener listener;
    };

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};
