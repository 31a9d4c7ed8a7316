#include "levels/common/Bobbing.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"

using engine::Mathf;

void Bobbing::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("height", height);
    v.Field("hopsPerSecond", hopsPerSecond);
    v.Field("degreesPerSecond", degreesPerSecond);
}

void Bobbing::Awake() {
    rest_ = transform().localPosition();
}

void Bobbing::Update() {
    const float dt = time().deltaTime();
    // Half a sine a hop: up quickly, a soft top, straight back down, as a ball bounces.
    phase_ = Mathf::Repeat(phase_ + dt * hopsPerSecond, 1.0F);
    turn_ = Mathf::Repeat(turn_ + dt * degreesPerSecond, 360.0F);
    const float lift = height * Mathf::Sin(phase_ * Mathf::PI);
    transform().SetLocalPosition(rest_ + engine::Vector3{0.0F, lift, 0.0F});
    transform().SetLocalEulerAngles({0.0F, turn_, 0.0F});
}
