#pragma once

// A source of camera poses the camera brain can pick: a virtual camera or a state-driven set of
// them. The brain takes the enabled node with the highest priority (the later enabled on a tie).

#include "platform/engine/camerarig/CameraPose.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class CameraRigNode : public Behaviour {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // The pose for this frame, eased over `deltaTime`; a snap places it at once (a node that
    // has just gone live).
    virtual CameraPose UpdatePose(float deltaTime, bool snap) = 0;

    // Nothing to follow or look at from now on; the camera stays where it is.
    void StopFollowing() {
        follow.Reset();
        lookAt.Reset();
    }

    // Enabled nodes in the order they were enabled.
    std::uint64_t enabledOrder() const { return enabledOrder_; }

protected:
    CameraRigNode() = default;

private:
    std::uint64_t enabledOrder_ = 0;
};

}  // namespace engine
