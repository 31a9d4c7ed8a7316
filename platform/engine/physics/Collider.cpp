/*
 * Connects a collider component to the physics world's core: enabling registers it, disabling
 * removes it, and shape changes are forwarded in between.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/bullet/BulletMath.h"
#include "platform/engine/physics/bullet/ShapeQueries.h"
#include "platform/engine/physics/bullet/WorldCore.h"

namespace engine {
namespace {

std::uint64_t NextCreationIndex() {
    // Shared by every collider; the first one gets 1.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Collider::Collider() : creationIndex_(NextCreationIndex()) {
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ != isTrigger) {
        isTrigger_ = isTrigger;
        ShapeChanged();
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (world_ == nullptr || record_ == nullptr) {
        return {};
    }
    // Sync runs before the owner and pose are read, so bounds reflects whatever it updates.
    world_->core().Sync();
    if (record_->owner == nullptr) {
        return {};
    }
    btVector3 min;
    btVector3 max;
    physics::ShapeBounds(record_->built, physics::WorldPose(*record_), min, max);
    return Bounds::FromMinMax(physics::FromBullet(min), physics::FromBullet(max));
}

void Collider::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("isTrigger", isTrigger_);
    // Called unconditionally, since the visitor may have written new values.
    ShapeChanged();
}

void Collider::OnEnable() {
    world_ = &engine().System<PhysicsWorld>();
    world_->core().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->core().RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    // Null until the first OnEnable, so setters before that just store their values. OnDisable
    // does not clear it, so later changes are still forwarded.
    if (world_ != nullptr) {
        world_->core().ColliderChanged(*this);
    }
}

}  // namespace engine
