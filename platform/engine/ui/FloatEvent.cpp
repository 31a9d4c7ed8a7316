/*
 * Fires a number first to the calls bound in scene data, then to the listeners added from code, in
 * the order they were added.
 */
#include "platform/engine/ui/FloatEvent.h"

#include <variant>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

FloatEvent::ListenerId FloatEvent::AddListener(std::function<void(float)> listener) {
    // Ids count up from 1 and aren't handed out again after a removal, so an old id can't remove a
    // newer listener.
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void FloatEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void FloatEvent::Invoke(float value) const {
    for (const BoundCall& call : calls) {
        if (std::holds_alternative<std::monostate>(call.argument)) {
            // The number goes into a copy, so the bound call keeps its empty argument and takes
            // the new value at the next firing.
            BoundCall withValue = call;
            withValue.argument = value;
            withValue.Invoke();
        } else {
            call.Invoke();
        }
    }
    // A listener may add or remove listeners; run the ones present when the event fired.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener(value);
    }
}

void FloatEvent::Fields(FieldVisitor& visitor) {
    visitor.Field("calls", calls);
}

}  // namespace engine
