#include "platform/engine/core/TickList.h"

#include <algorithm>

namespace engine {

void TickList::Add(Component& component) {
    if (iterating_) {
        pending_.push_back(&component);
        // Marks the component as listed, so a removal before the merge finds it.
        SlotOf(component).bucket = &pending_;
        return;
    }
    Insert(component);
}

void TickList::Insert(Component& component) {
    Bucket& bucket = buckets_[component.type().executionOrder];
    SlotOf(component) = {&bucket, static_cast<std::uint32_t>(bucket.items.size())};
    bucket.items.push_back(&component);
}

void TickList::Remove(Component& component) {
    TickSlot& slot = SlotOf(component);
    if (slot.bucket == nullptr) {
        return;
    }
    if (slot.bucket == &pending_) {
        std::erase(pending_, &component);
    } else {
        auto* bucket = static_cast<Bucket*>(slot.bucket);
        bucket->items[slot.index] = nullptr;
        ++bucket->holes;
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
