#pragma once

// A virtual camera: a pose the brain can give the real camera. With a FramingTransposer on the
// same object and something to follow, it keeps its offset from the target; with something to
// look at, it turns to face it; otherwise it keeps its own pose. Under a state-driven camera, a
// virtual camera with nothing of its own to follow or look at uses the parent's.

#include "platform/engine/camerarig/CameraRigNode.h"

namespace engine {

class FramingTransposer;

class VirtualCamera final : public CameraRigNode {
public:
    float fieldOfView = 60.0F;

    void Fields(FieldVisitor& visitor) override;
    CameraPose UpdatePose(float deltaTime, bool snap) override;

    FramingTransposer* transposer() const;
    Transform* FollowTarget() const;
    Transform* LookAtTarget() const;

private:
    const CameraRigNode* ParentNode() const;
};

}  // namespace engine
