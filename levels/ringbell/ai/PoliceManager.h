#pragma once

// The police group: the car drives in, then either drops the officer at his first waypoint or,
// if it touched the player on the way, puts him out to make the arrest.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class FollowAI;
class Vehicle;

class PoliceManager : public engine::Behaviour {
public:
    engine::Ref<Vehicle> vehicle;
    engine::Ref<FollowAI> policeAi;
    engine::Ref<engine::Transform> targetWaypoint;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void VehicleReached();
    void PlayerDetectByCar();
};
