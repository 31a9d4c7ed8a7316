#pragma once

// The brain on the real camera: each frame, after everything else has moved, it takes the pose
// of the live camera rig node and gives it to its camera, blending over `defaultBlend` seconds
// of game time when the live node changes (0 cuts).

#include "platform/engine/camerarig/CameraPose.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class CameraRigNode;

class CameraBrain final : public Behaviour {
public:
    float defaultBlend = 0.5F;

    void Fields(FieldVisitor& visitor) override;
    void LateUpdate() override;

    CameraRigNode* activeNode() const { return active_.get(); }
    bool isBlending() const { return blending_; }

private:
    void Apply(const CameraPose& pose);

    Ref<CameraRigNode> active_;
    CameraPose blendFrom_;
    float blendElapsed_ = 0.0F;
    bool blending_ = false;
};

}  // namespace engine
