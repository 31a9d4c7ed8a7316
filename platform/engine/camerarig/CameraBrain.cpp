/*
 * Moves this object and its Camera to the live node's pose. A change of node is noticed by
 * comparing with the one remembered from the last update, and it starts a blend from wherever the
 * camera is at that moment.
 */
#include "platform/engine/camerarig/CameraBrain.h"

#include "platform/engine/camerarig/CameraRigNode.h"
#include "platform/engine/camerarig/CameraRigSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/view/Camera.h"

namespace engine {

void CameraBrain::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("defaultBlend", defaultBlend);
}

void CameraBrain::LateUpdate() {
    CameraRigNode* live = engine().System<CameraRigSystem>().Live();
    if (live == nullptr) {
        return;
    }
    const float deltaTime = time().deltaTime();
    const bool changed = live != active_.get();
    if (changed) {
        // With no earlier node, as on the first update that finds one, there is nothing to blend
        // from and the camera cuts.
        blending_ = active_ && defaultBlend > 0.0F;
        if (blending_) {
            const Camera* camera = GetComponent<Camera>();
            // Taking the camera's present pose, not the old node's, lets a change in mid-blend
            // carry on without a jump.
            blendFrom_ = {transform().position(), transform().rotation(),
                          camera != nullptr ? camera->fieldOfView : 60.0F};
            blendElapsed_ = 0.0F;
        }
        active_ = live;
    }
    // The new node keeps moving during a blend, so the blend heads for a moving goal.
    CameraPose pose = live->UpdatePose(deltaTime, changed);
    if (blending_) {
        blendElapsed_ += deltaTime;
        const float t = Mathf::SmoothStep(0.0F, 1.0F, blendElapsed_ / defaultBlend);
        pose.position = Vector3::Lerp(blendFrom_.position, pose.position, t);
        pose.rotation = Quaternion::Slerp(blendFrom_.rotation, pose.rotation, t);
        pose.fieldOfView = Mathf::Lerp(blendFrom_.fieldOfView, pose.fieldOfView, t);
        blending_ = blendElapsed_ < defaultBlend;
    }
    Apply(pose);
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
    }
}

}  // namespace engine
