/*
 * Puts the officer on the street in one of two ways, both reachable by name through Operations.
 * VehicleReached gives him a waypoint to walk from; PlayerDetectByCar stands him by the car and
 * hands him straight to LevelManager::PlayerDetected.
 */
#include "levels/ringbell/ai/PoliceManager.h"

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/ai/Vehicle.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Operations.h"
#include "platform/engine/log/Log.h"

namespace {

// Where the officer steps out when the car has hit the player: beside the car, along world z.
constexpr engine::Vector3 kArrestOffset{0.0F, 0.0F, 2.0F};

}  // namespace

void PoliceManager::Operations(engine::OperationTable& table) {
    table.Add("VehicleReached", &PoliceManager::VehicleReached);
    table.Add("PlayerDetectByCar", &PoliceManager::PlayerDetectByCar);
}

void PoliceManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("vehicle", vehicle);
    v.Field("policeAi", policeAi);
    v.Field("targetWaypoint", targetWaypoint);
}

void PoliceManager::VehicleReached() {
    FollowAI* officer = policeAi.get();
    engine::Transform* point = targetWaypoint.get();
    if (officer == nullptr || point == nullptr) {
        engine::Log::Error("PoliceManager on " + gameObject().name() +
                           ": needs the officer (policeAi) and his first point (targetWaypoint)");
        return;
    }
    // Set before he is switched on, because FollowAI::Start resolves his waypoint from target.
    // Placed on the point itself, he counts as having reached it in his first tick.
    officer->target = point;
    officer->transform().SetPosition(point->position());
    officer->gameObject().SetActive(true);
}

void PoliceManager::PlayerDetectByCar() {
    FollowAI* officer = policeAi.get();
    if (officer == nullptr) {
        engine::Log::Error("PoliceManager on " + gameObject().name() +
                           ": no officer (policeAi) to make the arrest");
        return;
    }
    if (Vehicle* car = vehicle.get()) {
        // Has to come before PlayerDetected, which draws the player towards where the officer
        // stands. A car at z 5 puts him at z 7.
        officer->transform().SetPosition(car->transform().position() + kArrestOffset);
    }
    // Without a target FollowAI::FixedUpdate returns early, so he stays put.
    officer->target = nullptr;
    officer->gameObject().SetActive(true);
    if (engine::GameObject* cone = officer->fieldOfView.get()) {
        cone->SetActive(false);
    }
    if (GameManager* gm = GameManager::GM.get(); gm != nullptr && gm->LM) {
        gm->LM->PlayerDetected(*officer);
    }
}
