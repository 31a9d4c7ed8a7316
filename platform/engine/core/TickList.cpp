/*
 * Keeps each component's bucket and index in its own TickSlot, so removal needs no search of the
 * bucket. While ForEach walks, additions go to a side list and removals only null an entry.
 * Settle, called when the walk ends, closes the holes first and then inserts the waiting
 * components.
 */
#include "platform/engine/core/TickList.h"

#include <algorithm>

namespace engine {

void TickList::Add(Component& component) {
    if (iterating_) {
        pending_.push_back(&component);
        // Marks the component as listed, so a removal before the merge finds it.
        SlotOf(component).index = TickSlot::kPending;
        return;
    }
    Insert(component);
}

void TickList::Insert(Component& component) {
    const int order = component.type().executionOrder;
    Bucket& bucket = buckets_[order];
    SlotOf(component) = {order, static_cast<std::uint32_t>(bucket.items.size())};
    bucket.items.push_back(&component);
}

void TickList::Remove(Component& component) {
    TickSlot& slot = SlotOf(component);
    if (slot.index == TickSlot::kUnlisted) {
        return;
    }
    if (slot.index == TickSlot::kPending) {
        // ForEach walks only the buckets, so a waiting entry can be erased outright.
        std::erase(pending_, &component);
    } else {
        Bucket& bucket = buckets_.at(slot.order);
        // Nulling keeps the other components' stored indexes and the walk's saved count valid.
        bucket.items[slot.index] = nullptr;
        ++bucket.holes;
    }
    slot = {};
}

void TickList::Settle() {
    for (auto& [order, bucket] : buckets_) {
        if (bucket.holes == 0) {
            continue;
        }
        std::erase(bucket.items, nullptr);
        for (std::size_t i = 0; i < bucket.items.size(); ++i) {
            // Entries after a hole have moved: in [A, null, C], C goes from index 2 to 1.
            SlotOf(*bucket.items[i]).index = static_cast<std::uint32_t>(i);
        }
        bucket.holes = 0;
    }
    std::vector<Component*> pending;
    pending.swap(pending_);
    for (Component* component : pending) {
        Insert(*component);
    }
}

std::size_t TickList::size() const {
    std::size_t count = pending_.size();
    for (const auto& [order, bucket] : buckets_) {
        count += bucket.items.size() - bucket.holes;
    }
    return count;
}

}  // namespace engine
