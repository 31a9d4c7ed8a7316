#pragma once

// A neighbour or the police officer: walks a chain of waypoints on the physics clock, waits and
// animates as each point asks, may switch on its view cone, and catches the player on contact.

#include <string>
#include <vector>

#include "levels/common/AnimType.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
}
class AiAudioManager;
class VehicleWaypoint;

class FollowAI : public engine::Behaviour {
public:
    using AnimType = ::AnimType;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> fieldOfView;
    float movementSpeed = 1.0F;
    float rotationSpeed = 1.0F;
    bool stopAi = false;
    float waitTime = 0.0F;
    engine::Ref<engine::Transform> target;
    engine::Ref<VehicleWaypoint> targetWaypoint;
    engine::Ref<VehicleWaypoint> preWaypoint;
    bool canInit = true;
    std::string gender;
    engine::Ref<AiAudioManager> aiAudio;
    std::vector<engine::Ref<engine::GameObject>> skins;
    int WalkID;
    int IdleID;
    int AngryIdleID;

    FollowAI();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetAnimation(AnimType animType);
    engine::Routine EnableWithDelay(engine::Ref<engine::GameObject> object, float delayTime,
                                    bool activeState);
    // Takes up what the point just arrived at asks for: speed, wait, animation, view cone.
    void InitAI();

private:
    void Walk(float step);
};
