#pragma once

// The level's camera rig: the follow camera (with the framing transposer the zoom drives), the
// death camera and, in levels that use one, a state-driven camera. A rig with a state-driven
// camera follows the player its level names through CameraFollowTarget (the glass bridge's).

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class StateDrivenCamera;
class Transform;
class VirtualCamera;
}  // namespace engine

class CameraFollowTarget {
public:
    virtual ~CameraFollowTarget() = default;
    // The player the level's cameras follow, or null when the level has none.
    virtual engine::Transform* cameraTarget() const = 0;
};

class CameraManager : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> normelCam;
    engine::Ref<engine::VirtualCamera> deathCam;
    engine::Ref<engine::StateDrivenCamera> stateDrivenCam;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void CaperaUnfollw();
};
