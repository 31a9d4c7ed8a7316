/*
 * Checks what game code passes in, turns it into Bullet terms, lets WorldCore do the work and
 * turns the answers back into engine types. A ray query runs through MakeRay, PrepareQuery, the
 * core's query object and ToHit, in that order, so a ray that cannot hit is dropped before any
 * colliders are synced. The sphere queries follow the same path with their own check in place of
 * MakeRay. The trigger and auto-sync settings live in this class and are read anew by each query,
 * while gravity and the layer pairs are kept by the core.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/bullet/BulletMath.h"
#include "platform/engine/physics/bullet/WorldCore.h"

namespace engine {
namespace {

// Layer masks give each layer one bit of a 32-bit value, so 31 is the last layer a mask can name.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// False for rays that cannot hit anything: no direction, or a negative or missing length.
bool MakeRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
             physics::RayQuery& ray) {
    // Only the heading of the direction counts: (0, 0, 5) gives the same ray as (0, 0, 1), and
    // maxDistance stays a distance in world units.
    const Vector3 unit = direction.normalized();
    // NaN fails every comparison, so the negated test refuses a NaN maxDistance along with
    // negative ones. Infinity, the default, passes and becomes the reach.
    if (!physics::IsFinite(origin) || !physics::IsFinite(unit) || unit == Vector3::zero() ||
        !(maxDistance >= 0.0F)) {
        return false;
    }
    ray.origin = physics::ToBullet(origin);
    ray.direction = physics::ToBullet(unit);
    ray.reach = maxDistance;
    ray.layerMask = layerMask;
    ray.hitTriggers = hitTriggers;
    return true;
}

// The piece behind the hit must still exist here, since its collider is dereferenced without a
// check; a null attached body is normal and means a static collider.
RaycastHit ToHit(const physics::PieceHit& found) {
    RaycastHit hit;
    hit.point = physics::FromBullet(found.point);
    hit.normal = physics::FromBullet(found.normal.normalized());
    hit.distance = found.distance;
    Collider& collider = *found.piece->collider;
    Rigidbody* rigidbody = found.piece->attached;
    hit.collider = collider;
    hit.rigidbody = rigidbody;
    // A hit on a child collider that moves with a parent's Rigidbody reports the parent's
    // transform, while hit.collider still names the child.
    hit.transform = rigidbody != nullptr ? rigidbody->transform() : collider.transform();
    return hit;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : core_(std::make_unique<physics::WorldCore>(engine)) {
}

// Defined here because WorldCore is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float stepSeconds) {
    core_->Step(stepSeconds);
}

Vector3 PhysicsWorld::gravity() const {
    return core_->gravity();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    // One NaN or infinite component is enough to refuse the whole vector.
    if (!physics::IsFinite(gravity)) {
        Log::Error("Physics gravity must be a vector of numbers; it stays as it was");
        return;
    }
    core_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Error("IgnoreLayerCollision takes layers 0 to 31, not " + std::to_string(layer1) +
                   " and " + std::to_string(layer2));
        return;
    }
    // The core stores whether the layers collide, the opposite of the flag taken here, hence the
    // negation; GetIgnoreLayerCollision turns it back.
    core_->SetLayersCollide(layer1, layer2, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Layers out of range give false without a log line, unlike the setter.
    return ValidLayer(layer1) && ValidLayer(layer2) && !core_->LayersCollide(layer1, layer2);
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers_;
}

// New and changed colliders are always built first; moved transforms only when asked.
void PhysicsWorld::PrepareQuery(int layerMask) {
    if (autoSyncTransforms_) {
        // The cast keeps the bit pattern, so AllLayers, which is -1, becomes a mask with all 32
        // bits set.
        core_->Sync(static_cast<std::uint32_t>(layerMask));
    } else {
        core_->Flush();
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    physics::RayQuery ray;
    if (!MakeRay(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), ray)) {
        return false;
    }
    PrepareQuery(layerMask);
    physics::PieceHit found;
    if (!core_->queries().Closest(ray, found)) {
        return false;
    }
    // Written on success alone, so after a miss the caller's hit keeps its former contents.
    hit = ToHit(found);
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    physics::RayQuery ray;
    if (!MakeRay(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), ray)) {
        return {};
    }
    PrepareQuery(layerMask);
    std::vector<physics::PieceHit> found;
    core_->queries().All(ray, found);
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    // Converts one to one and in order, so the nearest-first result depends on the order in which
    // All fills the list.
    std::ranges::transform(found, std::back_inserter(hits), ToHit);
    return hits;
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
                            QueryTriggerInteraction triggers) {
    // The line serves as both direction and length: from (0, 0, 0) to (3, 0, 4) the reach is 5.
    // Equal ends give a zero direction, which MakeRay refuses, so the result is false.
    const Vector3 line = end - start;
    return Raycast(start, line, hit, line.magnitude(), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    // A radius of 0 is accepted and tests a single point; negative, NaN and infinite radii find
    // nothing.
    if (!physics::IsFinite(center) || !(radius >= 0.0F) || !std::isfinite(radius)) {
        return {};
    }
    PrepareQuery(layerMask);
    std::vector<const physics::ColliderRecord*> found;
    core_->queries().Overlapping(physics::ToBullet(center), radius, layerMask,
                                 HitsTriggers(triggers), found);
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const physics::ColliderRecord* record : found) {
        colliders.push_back(record->collider);
    }
    return colliders;
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    // Collects the full list just to see whether it is empty, so it costs as much as
    // OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void PhysicsWorld::SyncTransforms() {
    core_->Sync();
}

}  // namespace engine
