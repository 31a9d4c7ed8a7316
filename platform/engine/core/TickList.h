#pragma once

// The components that take part in one per-frame phase, grouped by execution order. Removal
// leaves a hole that is closed after the pass, and additions during a pass wait for the next
// one, so the list is never reshaped while it is walked.

#include <cstddef>
#include <map>
#include <vector>

#include "platform/engine/core/Component.h"

namespace engine {

class TickList {
public:
    explicit TickList(TickPhase phase) : phase_(phase) {}

    void Add(Component& component);
    void Remove(Component& component);

    template <class Call>
    void ForEach(Call&& call) {
        iterating_ = true;
        for (auto& [order, bucket] : buckets_) {
            const std::size_t count = bucket.items.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (Component* component = bucket.items[i]) {
                    call(*component);
                }
            }
        }
        iterating_ = false;
        Settle();
    }

    std::size_t size() const;

private:
    struct Bucket {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };

    TickSlot& SlotOf(Component& component) const {
        return component.tickSlots_[static_cast<int>(phase_)];
    }
    void Insert(Component& component);
    void Settle();

    TickPhase phase_;
    std::map<int, Bucket> buckets_;
    std::vector<Component*> pending_;
    bool iterating_ = false;
};

}  // namespace engine
