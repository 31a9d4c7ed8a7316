#pragma once

// One point of a walker's chain: how close counts as arrived, what the walker does there and
// how fast it walks on to the next point.

#include "levels/common/AnimType.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class VehicleWaypoint : public engine::Behaviour {
public:
    AnimType animType = AnimType::None;
    AnimType afterWaitAnimType = AnimType::None;
    engine::Ref<VehicleWaypoint> nextPoint;
    float radius = 10.0F;
    float speed = 1.0F;
    float waitTime = 0.0F;
    bool radarState = false;

    void Fields(engine::FieldVisitor& v) override;
};
