#pragma once

// The third-person character kit: a capsule body moved by an input vector relative to the main
// camera, turning towards where it goes, with gravity and ground from the physics world, so it
// cannot walk through obstacles. Games derive from it and add their rules in the hooks:
//   ReadInput()       every frame, first: set `input` (x sideways, z forward, each in [-1, 1]);
//   UpdateAnimator()  every frame, after the kit has smoothed the input magnitude and written
//                     its animation parameter ("InputMagnitude").
// Movement and rotation locks stop moving and turning; the stop-move flag holds the animation's
// input at zero.

#include "platform/engine/character/MovementSpeed.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"

namespace engine {

class Animator;
class CapsuleCollider;
class Rigidbody;

class ThirdPersonCharacter : public Behaviour {
public:
    MovementSpeed freeSpeed;
    MovementSpeed sneakySpeed{1.0F, 1.5F, 6.0F, 0.2F, 540.0F};
    bool lockMovement = false;
    bool lockRotation = false;
    bool stopMove = false;
    bool isSneaking = false;
    // How far below the capsule's bottom the ground still counts as under the feet.
    float groundDistance = 0.2F;
    int groundLayers = -1;

    Vector3 input = Vector3::zero();
    float inputMagnitude = 0.0F;
    bool isGrounded = false;

    Ref<Rigidbody> body;
    Ref<Animator> animator;
    // Movement is relative to this view; the main camera's when unset.
    Ref<Transform> cameraTransform;

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    const MovementSpeed& currentSpeed() const { return isSneaking ? sneakySpeed : freeSpeed; }
    // The input turned into a world direction on the ground plane (length up to 1).
    Vector3 MoveDirection() const;

protected:
    virtual void ReadInput() {}
    virtual void UpdateAnimator() {}

private:
    void SmoothInputMagnitude();
    void CheckGround();
    void Move();
    void Turn();

    Ref<CapsuleCollider> capsule_;
    int inputMagnitudeId_ = 0;
};

}  // namespace engine
