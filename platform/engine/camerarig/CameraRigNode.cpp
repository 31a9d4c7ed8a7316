/*
 * Keeps a node listed in the rig system while it is enabled. Each enabling takes a fresh order
 * number, so a node switched off and on again wins ties against those enabled before it.
 */
#include "platform/engine/camerarig/CameraRigNode.h"

#include "platform/engine/camerarig/CameraRigSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void CameraRigNode::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("priority", priority);
    visitor.Field("follow", follow);
    visitor.Field("lookAt", lookAt);
}

void CameraRigNode::OnEnable() {
    enabledOrder_ = engine().System<CameraRigSystem>().Add(*this);
}

void CameraRigNode::OnDisable() {
    engine().System<CameraRigSystem>().Remove(*this);
}

}  // namespace engine
