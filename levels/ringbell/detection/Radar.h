#pragma once

// A swinging spot light: sees the player within its cone and range when nothing stands in
// between, reddens while it does, and reports the player once it has seen enough.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

namespace engine {
class Light;
}
class FollowAI;

class Radar : public engine::Behaviour {
public:
    float radarRotationAngle = 45.0F;
    float radarRotationSpeed = 1.0F;
    float timeToSpotPlayer = 1.0F;
    float viewDistance = 10.0F;
    engine::Ref<FollowAI> _AI;
    int viewMask = 0;
    engine::Ref<engine::Light> spotLight;
    engine::Color spotLightOrignalColor = engine::Color::white();
    float playerVisibleTimer = 0.0F;
    float viewAngle = 30.0F;
    engine::Ref<engine::Transform> player_;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool CanSeePlayer() const;

private:
    void Swing();
};
