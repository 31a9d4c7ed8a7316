#pragma once

// The watched transforms split by the layers their bodies' colliders are on, so that a query
// takes only the moves of bodies its layer mask can hit; the others wait for the next step or
// for a query that can hit them. Each group remembers the pose version it caught up with, so a
// group where nothing has moved costs one comparison.

#include <cstdint>
#include <vector>

#include "platform/engine/physics/bullet/Records.h"
#include "platform/engine/physics/bullet/TransformWatch.h"

namespace engine::physics {

class LayeredWatch {
public:
    static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};

    // Watches the body in the group of its layers; sets the body's group and slot.
    void Add(BodyRecord& body);
    void Remove(const BodyRecord& body);
    // Takes the body's transform pose as it is now.
    void Mark(const BodyRecord& body) { groups_[body.watchGroup].watch.Mark(body); }
    std::size_t size() const { return size_; }

    // Marks every moved body of the groups on any of `layers`, then calls moved(body).
    template <class Moved>
    void TakeMoves(std::uint32_t layers, Moved&& moved);

private:
    struct Group {
        std::uint32_t layers = 0;
        TransformWatch watch;
        std::uint64_t syncedPoseVersion = 0;
    };

    std::vector<Group> groups_;
    std::size_t size_ = 0;
};

template <class Moved>
void LayeredWatch::TakeMoves(std::uint32_t layers, Moved&& moved) {
    const std::uint64_t version = Transform::poseVersion();
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        Group& group = groups_[index];
        if (layers != kAllLayers && (group.layers & layers) == 0) {
            continue;
        }
        if (group.syncedPoseVersion == version) {
            continue;
        }
        group.syncedPoseVersion = version;
        for (std::size_t slot = group.watch.NextMoved(0); slot < group.watch.size();
             slot = group.watch.NextMoved(slot + 1)) {
            BodyRecord& body = group.watch.body(slot);
            group.watch.Mark(body);
            moved(body);
        }
    }
}

}  // namespace engine::physics
