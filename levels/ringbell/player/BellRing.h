#pragma once

// A target house's bell: stepping in front of it offers the ring button, ringing walks the
// player up to the door, and once it has rung the neighbour comes out. A bell rings only once.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class FramingTransposer;
}  // namespace engine
class FollowAI;
class LevelManager;

class BellRing : public engine::Behaviour {
public:
    // From the start of the ring animation to the neighbour's answer.
    static constexpr float kFinishDelay = 2.18F;
    static constexpr float kChimeDelay = 1.0F;
    static constexpr float kNextTargetDelay = 10.0F;

    engine::Ref<FollowAI> _AI;
    engine::Ref<engine::GameObject> patticleEffect;
    engine::Ref<engine::Collider> bellTrigger;
    engine::Ref<engine::AudioSource> audioSource;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void TriggerEnter();
    void TriggerExit();
    engine::Routine MovePlayerToPosition();
    void OnRingBellFinish();

private:
    engine::Routine NextTargetLater(engine::Ref<LevelManager> objectives, float delay);
    // The follow camera comes closer and lower for the ring, so door and house hide nothing of
    // it, and goes back up when the neighbour answers.
    void FrameTheRing(bool close);

    engine::Ref<engine::FramingTransposer> framed_;
};
