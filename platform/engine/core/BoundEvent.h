#pragma once

// BoundEvent: what a button's click (or any event of a control) does. Scene data binds it to
// operations by name, each with an optional constant argument:
//   "onClick": {"calls": [{"target": {"ref": 3}, "component": "MainMenu", "operation": "Play"},
//                         {"target": {"ref": 7}, "operation": "SetLevel", "argument": 2}]}
// Code adds listeners. A call whose target is gone is skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Value.h"

namespace engine {

class FieldVisitor;

struct BoundCall {
    Ref<Object> target;
    // When the target is an object: which of its components; empty for the first that has
    // the operation.
    std::string component;
    std::string operation;
    Value argument;

    void Fields(FieldVisitor& visitor);
    void Invoke() const;
};

class BoundEvent {
public:
    using ListenerId = std::uint64_t;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke() const;
    void Fields(FieldVisitor& visitor);

    std::vector<BoundCall> calls;

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
