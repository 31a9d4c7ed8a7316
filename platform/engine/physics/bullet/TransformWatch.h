#pragma once

// Which watched transforms have moved since they were last marked. A world pose follows from the
// local poses and parents of a transform and its ancestors, so comparing those finds every move
// without working out a world matrix. The check runs before every query, so it reads as little
// memory as it can: each entry holds its own transform's pose, and only children keep a list of
// their ancestors' poses on the side.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/bullet/Records.h"

namespace engine::physics {

class TransformWatch {
public:
    // Starts watching the body's transform as it is now; sets the body's slot.
    void Add(BodyRecord& body);
    // The bodies after it move down one slot.
    void Remove(const BodyRecord& body);
    // Takes the transform's pose as it is now.
    void Mark(const BodyRecord& body);
    // The first slot from `slot` on whose transform has moved, or size() when none has.
    std::size_t NextMoved(std::size_t slot) const;

    std::size_t size() const { return entries_.size(); }
    BodyRecord& body(std::size_t slot) const { return *entries_[slot].body; }

private:
    struct Pose {
        const Transform* transform = nullptr;
        const Transform* parent = nullptr;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;

        bool Moved() const;
    };
    struct Entry {
        Pose own;
        BodyRecord* body = nullptr;
        // Where its ancestors start in the side list: the ancestor counts of the slots before.
        std::uint32_t firstAncestor = 0;
        std::uint32_t ancestors = 0;
    };

    static Pose PoseOf(const Transform& transform);
    static std::vector<Pose> AncestorsOf(const Transform& transform);
    // Puts `chain` in place of the slot's ancestors.
    void Replace(std::size_t slot, const std::vector<Pose>& chain);

    std::vector<Entry> entries_;
    // The ancestors' poses of every entry, slot after slot, nearest first.
    std::vector<Pose> ancestors_;
};

}  // namespace engine::physics
