/*
 * Runs what an event is bound to: first the calls from scene data, in list order, then the
 * listeners added by code. A bound call finds its operation by name when it fires, so a missing
 * one shows up as a log line at that moment and the remaining calls still run.
 */
#include "platform/engine/core/BoundEvent.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"

namespace engine {

void BoundCall::Fields(FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("component", component);
    visitor.Field("operation", operation);
    visitor.Field("argument", argument);
}

void BoundCall::Invoke() const {
    Object* resolved = target.get();
    if (resolved == nullptr) {
        return;
    }
    Component* receiver = dynamic_cast<Component*>(resolved);
    if (auto* object = dynamic_cast<GameObject*>(resolved)) {
        // With an object as target, the first component in its list that matches both the type
        // name and the operation is taken. A component given as target directly is used whatever
        // `component` says.
        receiver = nullptr;
        for (const auto& each : object->components()) {
            if ((component.empty() || each->type().name == component) &&
                each->type().operations.Find(operation) != nullptr) {
                receiver = each.get();
                break;
            }
        }
    }
    const Operation* op =
        receiver != nullptr ? receiver->type().operations.Find(operation) : nullptr;
    if (op == nullptr) {
        Log::Error("Bound call " + operation + " on " + resolved->Description() +
                   ": no component there has that operation");
        return;
    }
    // Goes through the engine, so a routine is started as one and an exception from a plain
    // operation is logged.
    receiver->engine().InvokeOperation(*receiver, *op, operation, argument);
}

BoundEvent::ListenerId BoundEvent::AddListener(std::function<void()> listener) {
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void BoundEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void BoundEvent::Invoke() const {
    for (const BoundCall& call : calls) {
        call.Invoke();
    }
    // A listener may add or remove listeners; run the ones present when the event fired.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

void BoundEvent::Fields(FieldVisitor& visitor) {
    visitor.Field("calls", calls);
}

}  // namespace engine
