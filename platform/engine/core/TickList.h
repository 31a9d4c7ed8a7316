#pragma once

// The components that take part in one per-frame phase, grouped by execution order. Removal
// leaves a hole that is closed after the pass, and additions during a pass wait for the next
// one, so the list is never reshaped while it is walked.

#include <cstddef>
#include <exception>
#include <map>
#include <vector>

#include "platform/engine/core/Component.h"

namespace engine {

class TickList {
public:
    explicit TickList(TickPhase phase) : phase_(phase) {}

    void Add(Component& component);
    void Remove(Component& component);

    // Calls `call` for each listed component. An exception from one call goes to `failed` with
    // that component, and the walk goes on with the next; one guard serves the whole walk, so
    // the happy path costs no more than a plain loop.
    template <class Call, class Failed>
    void ForEach(Call&& call, Failed&& failed) {
        iterating_ = true;
        for (auto& [order, bucket] : buckets_) {
            const std::size_t count = bucket.items.size();
            std::size_t i = 0;
            while (i < count) {
                Component* current = nullptr;
                try {
                    for (; i < count; ++i) {
                        current = bucket.items[i];
                        if (current != nullptr) {
                            call(*current);
                        }
                    }
                } catch (const std::exception& error) {
                    failed(*current, error);
                    ++i;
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
