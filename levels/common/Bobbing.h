#pragma once

// A marker that bounces over what it marks and turns slowly, so the eye finds it: it hops
// `height` metres above where the scene put it, `hopsPerSecond` times a second, turning
// `degreesPerSecond` about the vertical.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Vector3.h"

class Bobbing : public engine::Behaviour {
public:
    float height = 0.4F;
    float hopsPerSecond = 1.2F;
    float degreesPerSecond = 90.0F;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 rest_;
    float phase_ = 0.0F;
    float turn_ = 0.0F;
};
