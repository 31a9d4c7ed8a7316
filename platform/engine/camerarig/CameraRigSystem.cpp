/*
 * Holds the enabled nodes and works out the live one afresh on each query, so a changed priority
 * counts at the next call.
 */
#include "platform/engine/camerarig/CameraRigSystem.h"

#include <algorithm>

#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/core/GameObject.h"

namespace engine {

std::uint64_t CameraRigSystem::Add(CameraRigNode& node) {
    nodes_.emplace_back(&node);
    return nextOrder_++;
}

void CameraRigSystem::Remove(CameraRigNode& node) {
    // Clears out references that have become empty in the same pass.
    std::erase_if(nodes_,
                  [&node](const Ref<CameraRigNode>& each) { return !each || each.get() == &node; });
}

CameraRigNode* CameraRigSystem::Live() const {
    CameraRigNode* live = nullptr;
    for (const Ref<CameraRigNode>& each : nodes_) {
        CameraRigNode* node = each.get();
        if (node == nullptr) {
            continue;
        }
        const Transform* parent = node->transform().parent();
        // Only the immediate parent is examined; a node deeper below a state-driven camera still
        // competes.
        if (parent != nullptr &&
            parent->gameObject().GetComponent<StateDrivenCamera>() != nullptr) {
            continue;
        }
        if (live == nullptr || node->priority > live->priority ||
            (node->priority == live->priority && node->enabledOrder() > live->enabledOrder())) {
            live = node;
        }
    }
    return live;
}

}  // namespace engine
