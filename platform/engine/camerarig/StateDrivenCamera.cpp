/*
 * Passes each pose request on to one child virtual camera. The child is looked up anew on every
 * call, and the last one used is remembered so that a switch can be told from steady following.
 */
#include "platform/engine/camerarig/StateDrivenCamera.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/camerarig/VirtualCamera.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

namespace engine {

void StateCameraInstruction::Fields(FieldVisitor& visitor) {
    visitor.Field("state", state);
    visitor.Field("camera", camera);
}

void StateDrivenCamera::Fields(FieldVisitor& visitor) {
    CameraRigNode::Fields(visitor);
    visitor.Field("animatedTarget", animatedTarget);
    visitor.Field("instructions", instructions);
}

VirtualCamera* StateDrivenCamera::LiveChild() const {
    if (const Animator* animator = animatedTarget.get()) {
        const std::string& state = animator->currentStateName();
        for (const StateCameraInstruction& instruction : instructions) {
            VirtualCamera* camera = instruction.camera.get();
            // An instruction whose camera is gone or disabled is passed over, so a later one for
            // the same state can still match.
            if (instruction.state == state && camera != nullptr && camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    // Also reached when there is no animator. Only direct children are searched, in their order
    // under this transform.
    for (const Transform* child : transform().children()) {
        if (auto* camera = child->gameObject().GetComponent<VirtualCamera>();
            camera != nullptr && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

CameraPose StateDrivenCamera::UpdatePose(float deltaTime, bool snap) {
    VirtualCamera* child = LiveChild();
    if (child == nullptr) {
        // Without a usable child, the pose is this object's own.
        return {transform().position(), transform().rotation(), 60.0F};
    }
    // A child that has just gone live starts where it should be.
    const bool switched = live_.get() != child;
    live_ = child;
    return child->UpdatePose(deltaTime, snap || switched);
}

}  // namespace engine
