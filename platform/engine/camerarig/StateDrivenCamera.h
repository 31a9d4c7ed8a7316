#pragma once

// A set of child virtual cameras, one live at a time, chosen by the state an animator is in
// (the first instruction naming that state; the first child camera when none does).

#include <string>
#include <vector>

#include "platform/engine/camerarig/CameraRigNode.h"

namespace engine {

class Animator;
class VirtualCamera;

struct StateCameraInstruction {
    std::string state;
    Ref<VirtualCamera> camera;
    void Fields(FieldVisitor& visitor);
};

class StateDrivenCamera final : public CameraRigNode {
public:
    Ref<Animator> animatedTarget;
    std::vector<StateCameraInstruction> instructions;

    void Fields(FieldVisitor& visitor) override;
    CameraPose UpdatePose(float deltaTime, bool snap) override;

    VirtualCamera* LiveChild() const;

private:
    Ref<VirtualCamera> live_;
};

}  // namespace engine
