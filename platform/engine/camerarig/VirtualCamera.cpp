/*
 * Works out the pose by moving and turning the camera's own transform and then reading it back.
 * That transform is the easing's memory: each call starts from where the last one left it. The
 * position is set first because the look direction is measured from the new place.
 */
#include "platform/engine/camerarig/VirtualCamera.h"

#include "platform/engine/camerarig/FramingTransposer.h"
#include "platform/engine/camerarig/StateDrivenCamera.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

namespace engine {

void VirtualCamera::Fields(FieldVisitor& visitor) {
    CameraRigNode::Fields(visitor);
    visitor.Field("fieldOfView", fieldOfView);
}

FramingTransposer* VirtualCamera::transposer() const {
    return gameObject().GetComponent<FramingTransposer>();
}

const CameraRigNode* VirtualCamera::ParentNode() const {
    const Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<StateDrivenCamera>() : nullptr;
}

Transform* VirtualCamera::FollowTarget() const {
    // Following and looking fall back to the parent separately, so a camera can have its own
    // target for one and share the other.
    if (follow) {
        return follow.get();
    }
    const CameraRigNode* parent = ParentNode();
    return parent != nullptr ? parent->follow.get() : nullptr;
}

Transform* VirtualCamera::LookAtTarget() const {
    if (lookAt) {
        return lookAt.get();
    }
    const CameraRigNode* parent = ParentNode();
    return parent != nullptr ? parent->lookAt.get() : nullptr;
}

CameraPose VirtualCamera::UpdatePose(float deltaTime, bool snap) {
    Transform& own = transform();
    Transform* target = FollowTarget();
    FramingTransposer* body = transposer();
    if (target != nullptr && body != nullptr) {
        const Vector3 goal = target->position() + body->offset();
        // Place eases from the camera's present position, which may be far off for a camera that
        // was idle; a snap skips that.
        own.SetPosition(snap ? goal : body->Place(own.position(), target->position(), deltaTime));
    }
    if (Transform* aim = LookAtTarget()) {
        const Vector3 direction = aim->position() - own.position();
        // A camera exactly at its aim has no direction to face, so it keeps its rotation.
        if (direction.sqrMagnitude() > 0.0F) {
            own.SetRotation(Quaternion::LookRotation(direction));
        }
    }
    return {own.position(), own.rotation(), fieldOfView};
}

}  // namespace engine
