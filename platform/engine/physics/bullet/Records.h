#pragma once

// What the world keeps per collider and per Bullet object. Every static or trigger collider is
// a Bullet object of its own; a Rigidbody is one Bullet rigid body holding its solid colliders
// (the shape itself for one collider, a compound for several).

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/bullet/BuiltShape.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics {

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    // The Bullet object holding the shape; null while the collider waits to be built or has no
    // valid shape.
    BodyRecord* owner = nullptr;
    BuiltShape built;
    // What the shape was built from, to tell real changes from repeated notices.
    ColliderShape builtFrom;
    Vector3 builtScale;
    bool trigger = false;
    Rigidbody* attached = nullptr;
    const Transform* parent = nullptr;
    int layer = 0;
    // Its object has a component with trigger callbacks.
    bool listens = false;
    // The shape's frame in the owner's Bullet frame.
    btTransform local = btTransform::getIdentity();
    // Waiting in the world's list of colliders to rebuild.
    bool dirty = false;
    // Step count when the shape or its placement last changed.
    std::uint64_t changedStep = 0;
};

enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic, FreeTrigger, BodyTrigger };

struct BodyRecord {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    BodyKind kind = BodyKind::Static;
    // The Rigidbody this object simulates; null for a collider's own object.
    Rigidbody* rigidbody = nullptr;
    // The Rigidbody the colliders here belong to (also set for its trigger colliders).
    Rigidbody* attached = nullptr;
    Transform* transform = nullptr;
    std::vector<ColliderRecord*> pieces;
    // The Bullet frame in the object's frame, and back.
    btTransform frame = btTransform::getIdentity();
    btTransform frameInverse = btTransform::getIdentity();
    // This body's group and entry in the world's watched transforms, while in the world.
    std::size_t watchGroup = 0;
    std::size_t watch = 0;
    Vector3 builtScale;
    btVector3 unitInertia{1, 1, 1};
    std::uint32_t layers = 0;
    // A collider here has a component with trigger callbacks on its object.
    bool listens = false;
    bool inWorld = false;
    bool needsRebuild = false;
    // A kinematic body's MovePosition / MoveRotation goal for the next step.
    bool hasTarget = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
    std::uint64_t movedStep = 0;
};

inline BodyRecord& BodyOf(const btCollisionObject& object) {
    return *static_cast<BodyRecord*>(object.getUserPointer());
}

// Where a collider's shape is in the world now.
inline btTransform WorldPose(const ColliderRecord& record) {
    const btTransform& owner = record.owner->object->getWorldTransform();
    return record.owner->rigidbody != nullptr ? owner * record.local : owner;
}

inline bool IsTriggerKind(BodyKind kind) {
    return kind == BodyKind::FreeTrigger || kind == BodyKind::BodyTrigger;
}

}  // namespace engine::physics
