#pragma once

// The level's camera rig: the follow camera (with the framing transposer the zoom drives), the
// death camera and, in levels that use one, a state-driven camera. A rig with a state-driven
// camera is the glass bridge's: it follows that level's player.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class StateDrivenCamera;
class VirtualCamera;
}  // namespace engine

class CameraManager : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> normelCam;
    engine::Ref<engine::VirtualCamera> deathCam;
    engine::Ref<engine::StateDrivenCamera> stateDrivenCam;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void CaperaUnfollw();
};
