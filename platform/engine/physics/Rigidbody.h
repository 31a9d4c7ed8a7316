#pragma once

// Rigidbody: puts its object under the physics simulation. The solid colliders on the object and
// on children without a Rigidbody of their own move with it as one body.
//
// Dynamic bodies are moved by gravity, forces and contacts, and their pose is written to the
// Transform after each physics step; setting the Transform from game code teleports them.
// Kinematic bodies follow their Transform (a teleport) or MovePosition / MoveRotation (a move
// over the next step, which pushes dynamic bodies it meets). Forces on kinematic bodies, and
// on bodies whose object is inactive, are ignored.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/ForceMode.h"
#include "platform/engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;

namespace physics {
struct BodyRecord;
class WorldCore;
}  // namespace physics

class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Slows the body down like air: the fraction of speed lost is drag * step / (1 + drag * step).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Of the centre of mass, in metres per second.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    Vector3 worldCenterOfMass() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, lowered by `upwardsModifier` so the push also lifts:
    // full strength at the centre, falling linearly to nothing at `radius` (a radius of 0 reaches
    // everywhere at full strength). Bodies whose centre of mass lies beyond the radius are left
    // alone.
    void AddExplosionForce(float explosionForce, Vector3 position, float radius,
                           float upwardsModifier = 0.0F, ForceMode mode = ForceMode::Force);

    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::WorldCore;

    void SettingsChanged();
    // The Bullet side, up to date with pending collider changes; null when not simulated.
    physics::BodyRecord* Body() const;

    float mass_ = 1.0F;
    float drag_ = 0.0F;
    float angularDrag_ = 0.05F;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is out of the world, and given to it when it comes back.
    Vector3 velocity_;
    Vector3 angularVelocity_;

    PhysicsWorld* world_ = nullptr;
    physics::BodyRecord* record_ = nullptr;
};

}  // namespace engine
