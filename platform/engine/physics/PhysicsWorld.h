#pragma once

// PhysicsWorld: the engine's physics simulation (on Bullet), reached with
// engine.System<PhysicsWorld>() or through the static Physics class.
//
// Each physics step of the engine is one fixed step of the simulation: the same inputs give
// the same poses bit for bit. Before the step, colliders and kinematic bodies take the poses
// their transforms have; after it, dynamic bodies write theirs back and trigger events go out.
//
// Queries see the world as of the last step plus every transform game code has moved since
// (autoSyncTransforms; a query takes the moves of the colliders its layer mask can hit, and
// finding them costs a few nanoseconds per such collider).
// Rays do not hit colliders they start inside. Results come nearest first (ray casts) or in
// collider creation order (overlaps). Layer masks test the colliders' objects' layers.

#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/QueryTriggerInteraction.h"
#include "platform/engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Engine;
class Rigidbody;

namespace physics {
class WorldCore;
}

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Physics;

    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void PhysicsStep(float stepSeconds) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // On (the default), queries first take the transforms moved since the last step. Off, they
    // see poses as of the last step or SyncTransforms call, for code that casts many rays
    // between moves.
    bool autoSyncTransforms() const { return autoSyncTransforms_; }
    void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }
    // Colliders on these two layers neither collide nor trigger each other.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                 int layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                 int layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                 int layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray (one hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Infinity, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in creation order. The pointers stay valid for
    // the rest of the frame.
    std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(Vector3 center, float radius, int layerMask = AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Hands transforms moved by game code to the world now.
    void SyncTransforms();

private:
    friend class Collider;
    friend class Rigidbody;

    physics::WorldCore& core() { return *core_; }
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    void PrepareQuery(int layerMask);

    std::unique_ptr<physics::WorldCore> core_;
    bool queriesHitTriggers_ = true;
    bool autoSyncTransforms_ = true;
};

}  // namespace engine
