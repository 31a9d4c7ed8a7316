/*
 * Keeps a snapshot of the parent and local pose of each watched transform, and those of its
 * ancestors in one flat list, and finds moves by comparing them with the live values. Add appends
 * a slot, Mark renews its snapshot, and Remove closes the gap and renumbers the bodies behind it.
 * Replace is the place where the flat list changes length, and it shifts the start of each later
 * slot to match. A slot reported by NextMoved keeps being reported until it is marked or its old
 * values return.
 */
#include "platform/engine/physics/bullet/TransformWatch.h"

#include <bit>

namespace engine::physics {
namespace {

// Compares bits, not values: an unchanged NaN equals itself and does not count as a move for ever,
// while 0 and -0 do count as different.
bool Same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(Vector3 a, Vector3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

bool Same(Quaternion a, Quaternion b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}

}  // namespace

TransformWatch::Pose TransformWatch::PoseOf(const Transform& transform) {
    return {&transform, transform.parent(), transform.localPosition(), transform.localRotation(),
            transform.localScale()};
}

bool TransformWatch::Pose::Moved() const {
    return transform->parent() != parent || !Same(transform->localPosition(), position) ||
           !Same(transform->localRotation(), rotation) || !Same(transform->localScale(), scale);
}

std::vector<TransformWatch::Pose> TransformWatch::AncestorsOf(const Transform& transform) {
    std::vector<Pose> chain;
    for (const Transform* up = transform.parent(); up != nullptr; up = up->parent()) {
        chain.push_back(PoseOf(*up));
    }
    return chain;
}

void TransformWatch::Replace(std::size_t slot, const std::vector<Pose>& chain) {
    Entry& entry = entries_[slot];
    const auto first = ancestors_.begin() + entry.firstAncestor;
    if (chain.size() == entry.ancestors) {
        std::ranges::copy(chain, first);
        return;
    }
    ancestors_.erase(first, first + entry.ancestors);
    ancestors_.insert(ancestors_.begin() + entry.firstAncestor, chain.begin(), chain.end());
    // Unsigned: a shrinking chain wraps around, and adding the wrapped value undoes it.
    const auto grown = static_cast<std::uint32_t>(chain.size()) - entry.ancestors;
    entry.ancestors = static_cast<std::uint32_t>(chain.size());
    for (std::size_t later = slot + 1; later < entries_.size(); ++later) {
        // Going from 3 ancestors to 1, grown is 4294967294, and a later start of 5 becomes 3 after
        // the wrap.
        entries_[later].firstAncestor += grown;
    }
}

void TransformWatch::Add(BodyRecord& body) {
    body.watch = entries_.size();
    entries_.push_back(
        {PoseOf(*body.transform), &body, static_cast<std::uint32_t>(ancestors_.size()), 0});
    // The new entry has no ancestors yet and starts at the end of the list, so this only inserts
    // and shifts no other slot.
    Replace(body.watch, AncestorsOf(*body.transform));
}

void TransformWatch::Remove(const BodyRecord& body) {
    const std::size_t slot = body.watch;
    // The ancestors go while the entry still exists, because Replace finds them and the later
    // starts through its slot.
    Replace(slot, {});
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(slot));
    for (std::size_t later = slot; later < entries_.size(); ++later) {
        entries_[later].body->watch = later;
    }
}

void TransformWatch::Mark(const BodyRecord& body) {
    Entry& entry = entries_[body.watch];
    entry.own = PoseOf(*body.transform);
    // Most moves keep the hierarchy, so the ancestors' poses are taken in place.
    Pose* chain = ancestors_.data() + entry.firstAncestor;
    std::uint32_t taken = 0;
    const Transform* up = entry.own.parent;
    for (; up != nullptr && taken < entry.ancestors; up = up->parent(), ++taken) {
        chain[taken] = PoseOf(*up);
    }
    // The chain has become longer or shorter than the stored one, so it is taken again as a whole.
    if (up != nullptr || taken != entry.ancestors) {
        Replace(body.watch, AncestorsOf(*body.transform));
    }
}

std::size_t TransformWatch::NextMoved(std::size_t slot) const {
    for (; slot < entries_.size(); ++slot) {
        const Entry& entry = entries_[slot];
        if (entry.own.Moved()) {
            return slot;
        }
        const Pose* chain = ancestors_.data() + entry.firstAncestor;
        for (std::uint32_t i = 0; i < entry.ancestors; ++i) {
            if (chain[i].Moved()) {
                return slot;
            }
        }
    }
    return slot;
}

}  // namespace engine::physics
