/*
 * Provides static access to the running engine's PhysicsWorld. Each call looks up the world
 * through World and forwards its arguments unchanged. Without a current engine, World logs an
 * error and the call does nothing or returns a neutral result: false, a zero vector or an empty
 * list. No state is kept here, so settings live in the world.
 */
#include "platform/engine/physics/Physics.h"

#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"

namespace engine {

// Looks the world up on each call instead of caching it, so a pointer never outlives a change of
// engine here. The call name goes into the message, as in "Physics.Raycast needs a running
// engine". Callers must check for null.
PhysicsWorld* Physics::World(const char* call) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error(std::string("Physics.") + call + " needs a running engine");
        return nullptr;
    }
    return &engine->System<PhysicsWorld>();
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = World("gravity");
    return world != nullptr ? world->gravity() : Vector3::zero();
}

void Physics::SetGravity(Vector3 gravity) {
    // Without an engine the value is dropped, not saved for a later one, so settings must be made
    // after the engine is current.
    if (PhysicsWorld* world = World("SetGravity")) {
        world->SetGravity(gravity);
    }
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = World("queriesHitTriggers");
    // False means either that the setting is off or that there is no engine; the log tells them
    // apart.
    return world != nullptr && world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = World("SetQueriesHitTriggers")) {
        world->SetQueriesHitTriggers(hit);
    }
}

bool Physics::autoSyncTransforms() {
    PhysicsWorld* world = World("autoSyncTransforms");
    return world != nullptr && world->autoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool sync) {
    if (PhysicsWorld* world = World("SetAutoSyncTransforms")) {
        world->SetAutoSyncTransforms(sync);
    }
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* world = World("IgnoreLayerCollision")) {
        world->IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = World("GetIgnoreLayerCollision");
    // Without an engine, no layer pair is reported as ignored.
    return world != nullptr && world->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Raycast");
    return world != nullptr && world->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Raycast");
    // The null test short-circuits, so without an engine hit keeps the caller's earlier contents.
    // Read it when the result is true.
    return world != nullptr &&
           world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Raycast");
    return world != nullptr && world->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("RaycastAll");
    // An empty list can mean no hits or no engine, so callers can loop over it without a separate
    // check.
    return world != nullptr ? world->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
                            : std::vector<RaycastHit>{};
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("Linecast");
    // As with Raycast, hit is not touched when there is no world.
    return world != nullptr && world->Linecast(start, end, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("OverlapSphere");
    // The list holds plain pointers, so it does not keep the colliders alive.
    return world != nullptr ? world->OverlapSphere(center, radius, layerMask, triggers)
                            : std::vector<Collider*>{};
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* world = World("CheckSphere");
    // False can also mean that no engine is running, so it does not by itself prove that the space
    // is free.
    return world != nullptr && world->CheckSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = World("SyncTransforms")) {
        world->SyncTransforms();
    }
}

}  // namespace engine
