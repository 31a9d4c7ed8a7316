/*
 * Moves the car towards its stop while canMove holds and tells the police manager how the drive
 * ended, by arrival or by touching the player. Both paths need canMove and clear it, so the first
 * ending shuts out the other, and nothing here sets it again. A touch counts only while the game
 * state is Start, but the driving itself does not look at that state.
 */
#include "levels/ringbell/ai/Vehicle.h"

#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/ai/PoliceManager.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"

namespace {

// Closer than this to its stop, the car has arrived.
constexpr float kStopDistance = 0.5F;

}  // namespace

void Vehicle::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("policeManager", policeManager);
    v.Field("target", target);
    v.Field("movementSpeed", movementSpeed);
    v.Field("canMove", canMove);
}

void Vehicle::Start() {
    if (!target || !policeManager) {
        engine::Log::Error("Vehicle on " + gameObject().name() +
                           ": needs its stop (target) and its policeManager; it stays put");
    }
}

void Vehicle::Update() {
    engine::Transform* stop = target.get();
    PoliceManager* police = policeManager.get();
    if (!canMove || stop == nullptr || police == nullptr) {
        return;
    }
    engine::Transform& self = transform();
    // Speed is in units per second: at speed 4 a frame of 0.05 s moves the car 0.2, without
    // overshooting the stop.
    self.SetPosition(engine::Vector3::MoveTowards(self.position(), stop->position(),
                                                  time().deltaTime() * movementSpeed));
    if (engine::Vector3::Distance(self.position(), stop->position()) < kStopDistance) {
        police->VehicleReached();
        canMove = false;
    }
}

void Vehicle::OnTriggerEnter(engine::Collider& other) {
    GameManager* gm = GameManager::GM.get();
    if (!canMove || !other.CompareTag("Player") || gm == nullptr ||
        gm->gameState != GameManager::GameState::Start) {
        return;
    }
    canMove = false;
    if (PoliceManager* police = policeManager.get()) {
        police->PlayerDetectByCar();
    }
}
