/*
 * Keeps a body's settings in plain fields and passes changes on to its Bullet counterpart through
 * WorldCore. The fields work without an engine world: OnEnable finds the world and adds the body,
 * and until a record exists setters merely store. Settings reach Bullet by way of SettingsChanged,
 * whereas velocities are written straight to the Bullet body. Forces, torques and moves first ask
 * Body(), which applies pending changes and returns null when the body is not being simulated. Bad
 * numbers are logged and refused before they can reach the simulation.
 */
#include "platform/engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/bullet/BulletMath.h"
#include "platform/engine/physics/bullet/WorldCore.h"

namespace engine {
namespace {

// The cast is unchecked, so the record's object must be a btRigidBody and must not be null.
btRigidBody& RigidOf(const physics::BodyRecord& body) {
    return static_cast<btRigidBody&>(*body.object);
}

}  // namespace

// --- Settings ------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity needs the separate isfinite test.
    if (!(mass > 0.0F) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": mass must be a positive number, not " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0F)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": drag must not be negative, not " + std::to_string(drag));
        return;
    }
    drag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0F)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": angular drag must not be negative, not " + std::to_string(angularDrag));
        return;
    }
    angularDrag_ = angularDrag;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    isKinematic_ = isKinematic;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

// Call this after the field has been stored, because WorldCore is handed the whole component and
// not the new value. Without a record there is nothing to update and the value waits in the field.
void Rigidbody::SettingsChanged() {
    if (world_ != nullptr && record_ != nullptr) {
        world_->core().RigidbodyChanged(*this);
    }
}

physics::BodyRecord* Rigidbody::Body() const {
    if (world_ == nullptr || record_ == nullptr) {
        return nullptr;
    }
    // Flush runs before inWorld is read, so the answer takes account of collider changes still
    // pending. This means that even const callers such as worldCenterOfMass can make the core do
    // work.
    world_->core().Flush();
    return record_->inWorld ? record_ : nullptr;
}

void Rigidbody::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("mass", mass_);
    visitor.Field("drag", drag_);
    visitor.Field("angularDrag", angularDrag_);
    visitor.Field("useGravity", useGravity_);
    visitor.Field("isKinematic", isKinematic_);
    visitor.Field("constraints", constraints_);
    // The visitor may have written the fields directly, past the checks in the setters, so they
    // are checked again here and repaired instead of refused.
    if (!(mass_ > 0.0F) || !std::isfinite(mass_)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": mass must be a positive number; it is set to 1");
        mass_ = 1.0F;
    }
    if (!(drag_ >= 0.0F) || !(angularDrag_ >= 0.0F)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": drags must not be negative; they are set to 0");
        // Each drag is repaired on its own: -1 and 0.05 become 0 and 0.05. NaN fails the
        // comparison and becomes 0 as well.
        drag_ = drag_ >= 0.0F ? drag_ : 0.0F;
        angularDrag_ = angularDrag_ >= 0.0F ? angularDrag_ : 0.0F;
    }
    SettingsChanged();
}

void Rigidbody::OnEnable() {
    world_ = &engine().System<PhysicsWorld>();
    world_->core().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    // world_ stays set after the body is removed, so a non-null world_ does not mean the body is
    // simulated; the other methods look at record_ too.
    if (world_ != nullptr) {
        world_->core().RemoveRigidbody(*this);
    }
}

// --- Motion --------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // While a record exists Bullet's value is the current one, because forces and contacts change
    // it without touching velocity_.
    return record_ != nullptr ? physics::FromBullet(RigidOf(*record_).getLinearVelocity())
                              : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!physics::IsFinite(velocity)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() + ": velocity is not a number");
        return;
    }
    velocity_ = velocity;
    if (record_ != nullptr) {
        RigidOf(*record_).setLinearVelocity(physics::ToBullet(velocity));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect until something else did.
        RigidOf(*record_).activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ != nullptr ? physics::FromBullet(RigidOf(*record_).getAngularVelocity())
                              : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!physics::IsFinite(angularVelocity)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": angular velocity is not a number");
        return;
    }
    angularVelocity_ = angularVelocity;
    if (record_ != nullptr) {
        RigidOf(*record_).setAngularVelocity(physics::ToBullet(angularVelocity));
        RigidOf(*record_).activate(true);
    }
}

// Combines the Transform's pose with the body's frame inside the object: an unrotated object at
// (1, 0, 0) whose frame origin is (0, 2, 0) gives (1, 2, 0). Without a simulated body the object's
// own position stands in.
Vector3 Rigidbody::worldCenterOfMass() const {
    const physics::BodyRecord* body = Body();
    const btTransform pose = physics::PoseOf(transform());
    return physics::FromBullet(body != nullptr ? (pose * body->frame).getOrigin()
                                               : pose.getOrigin());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!physics::IsFinite(force)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() + ": force is not a number");
        return;
    }
    physics::BodyRecord* body = Body();
    if (body == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& rigid = RigidOf(*body);
    rigid.activate(true);
    const btVector3 amount = physics::ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            // Bullet adds the force to a running total and applies it over the coming step, so
            // several calls before a step sum up.
            rigid.applyCentralForce(amount);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 3 m/s² on a mass of 4
            // becomes a force of 12, and 12 / 4 is 3 again.
            rigid.applyCentralForce(amount * mass_);
            break;
        case ForceMode::Impulse:
            // Changes the velocity at once by amount / mass: an impulse of 6 on a mass of 3 adds 2
            // m/s.
            rigid.applyCentralImpulse(amount);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply the linear factor as the force and impulse calls
            // do, so it is multiplied in here; otherwise the push would move the body along frozen
            // axes.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + amount * rigid.getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!physics::IsFinite(torque)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() + ": torque is not a number");
        return;
    }
    physics::BodyRecord* body = Body();
    if (body == nullptr || isKinematic_) {
        return;
    }
    btRigidBody& rigid = RigidOf(*body);
    rigid.activate(true);
    const btVector3 amount = physics::ToBullet(torque);
    const btVector3 spin = rigid.getAngularVelocity();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(amount);
            break;
        // Added to the spin immediately: 10 rad/s² with a fixed step of 0.02 s adds 0.2 rad/s. The
        // angular factor keeps frozen axes still, as setAngularVelocity does not apply it.
        case ForceMode::Acceleration:
            // Over one step, whatever the body's inertia.
            rigid.setAngularVelocity(spin + amount * rigid.getAngularFactor() *
                                                engine().time().fixedDeltaTime());
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(amount);
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(spin + amount * rigid.getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !physics::IsFinite(position) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() +
                   ": explosion values are not numbers");
        return;
    }
    if (Body() == nullptr || isKinematic_) {
        return;
    }
    const Vector3 center = worldCenterOfMass();
    const float distance = Vector3::Distance(center, position);
    // Distance is measured to the real position, not the lowered one. A radius of 0 or less skips
    // this test and the falloff below.
    if (radius > 0.0F && distance > radius) {
        return;
    }
    // With a force of 100 and a radius of 10, a body 4 away gets 100 * (1 - 0.4) = 60, and one
    // exactly at the radius gets 0.
    const float strength =
        radius > 0.0F ? explosionForce * (1.0F - distance / radius) : explosionForce;
    // Lowering the origin tilts the push upwards: a centre at (3, 0, 0), an explosion at the
    // origin and a modifier of 4 give (3, 4, 0), normalised to (0.6, 0.8, 0).
    Vector3 direction = (center - (position - Vector3::up() * upwardsModifier)).normalized();
    // A centre right on the lowered point has no direction away from it, and the push would vanish
    // at its strongest, so it goes straight up.
    if (direction == Vector3::zero()) {
        direction = Vector3::up();
    }
    AddForce(direction * strength, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!physics::IsFinite(position)) {
        Log::Error("Rigidbody on " + transform().HierarchyPath() + ": position is not a number");
        return;
    }
    physics::BodyRecord* body = Body();
    // A body that is not kinematic, or not simulated, has no use for a target, so the Transform is
    // set at once.
    if (body == nullptr || !isKinematic_) {
        transform().SetPosition(position);
        return;
    }
    // The first move since the last target fills in the other half from the current pose. A later
    // MoveRotation then finds hasTarget set and keeps this position, so the two calls combine in
    // either order.
    if (!body->hasTarget) {
        body->targetRotation = transform().rotation();
        body->hasTarget = true;
    }
    body->targetPosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    physics::BodyRecord* body = Body();
    if (body == nullptr || !isKinematic_) {
        transform().SetRotation(rotation);
        return;
    }
    if (!body->hasTarget) {
        body->targetPosition = transform().position();
        body->hasTarget = true;
    }
    // A target must be a pure rotation, so any length other than 1 is removed here.
    body->targetRotation = rotation.normalized();
}

void Rigidbody::Sleep() {
    if (physics::BodyRecord* body = Body(); body != nullptr && !isKinematic_) {
        btRigidBody& rigid = RigidOf(*body);
        // Both velocities are cleared first, or the body would carry on with its old motion once
        // woken.
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (physics::BodyRecord* body = Body()) {
        RigidOf(*body).activate(true);
    }
}

// Reads the record directly instead of through Body(), so asking does not flush pending changes. A
// body that is not in the world counts as awake.
bool Rigidbody::IsSleeping() const {
    return record_ != nullptr && record_->inWorld &&
           RigidOf(*record_).getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
