/*
 * Drives a character from its `input` vector in two loops. The frame update smooths the input's
 * magnitude and passes it to the animator; the fixed update probes for ground, steers the
 * rigidbody's horizontal velocity and turns the character. Moving and turning share one
 * camera-relative direction, so they agree within a step.
 */
#include "platform/engine/character/ThirdPersonCharacter.h"

#include <cmath>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/view/Camera.h"

namespace engine {
namespace {

// Compared with squared lengths in Flat and Turn, where it means a length of 0.01, but with a
// plain difference when smoothing.
constexpr float kStillInput = 1e-4F;

Vector3 Flat(Vector3 v) {
    // A nearly vertical vector gives zero, which MoveDirection takes as the sign to use the
    // camera's up instead.
    v.y = 0.0F;
    return v.sqrMagnitude() > kStillInput ? v.normalized() : Vector3::zero();
}

}  // namespace

void ThirdPersonCharacter::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("freeSpeed", freeSpeed);
    visitor.Field("sneakySpeed", sneakySpeed);
    visitor.Field("lockMovement", lockMovement);
    visitor.Field("lockRotation", lockRotation);
    visitor.Field("stopMove", stopMove);
    visitor.Field("isSneaking", isSneaking);
    visitor.Field("groundDistance", groundDistance);
    visitor.Field("groundLayers", groundLayers);
    visitor.Field("body", body);
    visitor.Field("animator", animator);
    visitor.Field("cameraTransform", cameraTransform);
}

void ThirdPersonCharacter::Awake() {
    // References that are already set are kept; only empty ones are looked up.
    if (!body) {
        body = GetComponent<Rigidbody>();
    }
    if (!animator) {
        animator = gameObject().GetComponentInChildren<Animator>();
    }
    capsule_ = GetComponent<CapsuleCollider>();
    // Hashed once here so that Update can set the parameter by id each frame.
    inputMagnitudeId_ = Animator::StringToHash("InputMagnitude");
}

void ThirdPersonCharacter::Update() {
    ReadInput();
    SmoothInputMagnitude();
    if (Animator* animation = animator.get()) {
        animation->SetFloat(inputMagnitudeId_, inputMagnitude);
    }
    UpdateAnimator();
}

void ThirdPersonCharacter::SmoothInputMagnitude() {
    const float wanted =
        stopMove ? 0.0F : Mathf::Clamp01(Vector3(input.x, 0.0F, input.z).magnitude());
    const float smooth = currentSpeed().animationSmooth;
    const float deltaTime = time().deltaTime();
    // Exponential approach: the gap shrinks to a third in `smooth` seconds.
    const float keep = smooth > 0.0F ? std::exp(-deltaTime / smooth) : 0.0F;
    // With `smooth` at 0.2 and a frame of 0.02 s, about 0.905 of the gap is kept, so a rise from 0
    // to 1 begins with 0.095.
    inputMagnitude = wanted + (inputMagnitude - wanted) * keep;
    // The approach alone would not quite arrive; closing the last bit lets a resting character
    // reach exactly 0.
    if (std::abs(inputMagnitude - wanted) < kStillInput) {
        inputMagnitude = wanted;
    }
}

Vector3 ThirdPersonCharacter::MoveDirection() const {
    // The world axes serve when there is no camera to steer by.
    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    const Transform* view = cameraTransform.get();
    if (view == nullptr) {
        if (const Camera* camera = Camera::main()) {
            view = &camera->transform();
        }
    }
    if (view != nullptr) {
        const Vector3 viewForward = Flat(view->forward());
        // Looking straight down: the camera's up is the way forward on the ground.
        forward = viewForward != Vector3::zero() ? viewForward : Flat(view->up());
        right = Flat(view->right());
    }
    // Full diagonal input has length 1.41 and is cut to 1, while a half push keeps its length for
    // SpeedFor to use.
    return Vector3::ClampMagnitude(forward * input.z + right * input.x, 1.0F);
}

void ThirdPersonCharacter::FixedUpdate() {
    CheckGround();
    Move();
    Turn();
}

void ThirdPersonCharacter::CheckGround() {
    float bottom = 0.0F;
    float radius = 0.0F;
    // Without a capsule the ray starts at the transform's own position and is groundDistance long.
    if (const CapsuleCollider* capsule = capsule_.get()) {
        radius = capsule->radius();
        bottom = capsule->center().y - capsule->height() * 0.5F;
    }
    // From inside the capsule's lower sphere straight down.
    const Vector3 origin = transform().TransformPoint({0.0F, bottom + radius, 0.0F});
    // At unit scale the ray starts one radius above the capsule's bottom, so it reaches
    // groundDistance below it.
    isGrounded = Physics::Raycast(origin, Vector3::down(), radius + groundDistance, groundLayers,
                                  QueryTriggerInteraction::Ignore);
}

void ThirdPersonCharacter::Move() {
    Rigidbody* rigidbody = body.get();
    if (rigidbody == nullptr || rigidbody->isKinematic()) {
        return;
    }
    const Vector3 velocity = rigidbody->velocity();
    // Locked movement keeps this zero goal, so the character slows down with the usual smoothing
    // and does not stop dead.
    Vector3 goal = Vector3::zero();
    if (!lockMovement) {
        const Vector3 direction = MoveDirection();
        goal = direction.normalized() * currentSpeed().SpeedFor(direction.magnitude());
    }
    // A smoothing of 6 and a step of 0.02 s close 0.12 of the gap. The clamp keeps a long step
    // from overshooting the goal.
    const float follow = Mathf::Clamp01(currentSpeed().movementSmooth * time().deltaTime());
    const Vector3 flat = Vector3::Lerp({velocity.x, 0.0F, velocity.z}, goal, follow);
    // The vertical velocity passes through unchanged, so falling is not disturbed by steering.
    rigidbody->SetVelocity({flat.x, velocity.y, flat.z});
}

void ThirdPersonCharacter::Turn() {
    if (lockRotation) {
        return;
    }
    const Vector3 direction = MoveDirection();
    // Without input there is no direction to face, so the character keeps its rotation.
    if (direction.sqrMagnitude() < kStillInput) {
        return;
    }
    const Quaternion goal = Quaternion::LookRotation(direction);
    // At 720 degrees per second, a step of 0.02 s turns by at most 14.4 degrees.
    const Quaternion turned = Quaternion::RotateTowards(
        transform().rotation(), goal, currentSpeed().rotationSpeed * time().deltaTime());
    // With a rigidbody the turn goes through the physics body; the transform is set directly only
    // when there is none.
    if (Rigidbody* rigidbody = body.get()) {
        rigidbody->MoveRotation(turned);
    } else {
        transform().SetRotation(turned);
    }
}

}  // namespace engine
