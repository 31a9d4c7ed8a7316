/*
 * Files each body under the group whose layer mask equals its own, so `layers` must be set before
 * Add. Groups are never erased, which keeps the index stored in the body valid until Remove.
 */
#include "platform/engine/physics/bullet/LayeredWatch.h"

#include <algorithm>

namespace engine::physics {

void LayeredWatch::Add(BodyRecord& body) {
    auto group = std::ranges::find(groups_, body.layers, &Group::layers);
    if (group == groups_.end()) {
        groups_.push_back({body.layers, {}, Transform::poseVersion()});
        group = groups_.end() - 1;
    }
    body.watchGroup = static_cast<std::size_t>(group - groups_.begin());
    group->watch.Add(body);
    ++size_;
}

void LayeredWatch::Remove(const BodyRecord& body) {
    groups_[body.watchGroup].watch.Remove(body);
    --size_;
}

}  // namespace engine::physics
