#pragma once

// Collider: an object's shape in the physics world, either solid or a trigger volume.
//
// A collider on an object with a Rigidbody (or under a parent that has one) moves with that body;
// any other collider is static scenery, though game code may still move its transform and
// queries and triggers see it at once. Scale from the transform applies to the shape.
//
// Triggers: when a collider starts or stops overlapping a trigger, every component of both
// objects gets OnTriggerEnter / OnTriggerExit with the other collider, after the physics step.
// As in the mobile engines, a pair needs a Rigidbody (kinematic or not) on at least one side,
// colliders of one Rigidbody never pair, and a collider that is disabled or whose object is
// deactivated or destroyed drops its pairs without exit events. Pairs where neither object has a
// component with its own trigger callbacks are not followed: a listener added to an object
// during an overlap hears it as an entry at the next step.

#include <cstdint>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace physics {
struct ColliderRecord;
class WorldCore;
}  // namespace physics

class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The Rigidbody on this object or its nearest parent with one; null for static colliders.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider; empty while the collider is not enabled.
    Bounds bounds() const;

    // Colliders made earlier come first in query results and trigger events.
    std::uint64_t creationIndex() const { return creationIndex_; }
    // The measurements the world builds the shape from.
    virtual ColliderShape shape() const = 0;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Setters call this so the world rebuilds the shape before its next step or query.
    void ShapeChanged();

private:
    friend class physics::WorldCore;

    bool isTrigger_ = false;
    std::uint64_t creationIndex_;
    PhysicsWorld* world_ = nullptr;
    physics::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
