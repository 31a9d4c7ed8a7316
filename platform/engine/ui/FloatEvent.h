#pragma once

// FloatEvent: a control's event that carries a number (a slider's new value). Scene data binds
// it like a BoundEvent; a call without its own constant argument gets the number:
//   "onValueChanged": {"calls": [{"target": {"ref": 3}, "operation": "SetVolume"}]}

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/BoundEvent.h"

namespace engine {

class FloatEvent {
public:
    using ListenerId = std::uint64_t;

    ListenerId AddListener(std::function<void(float)> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(float value) const;
    void Fields(FieldVisitor& visitor);

    std::vector<BoundCall> calls;

private:
    std::vector<std::pair<ListenerId, std::function<void(float)>>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
