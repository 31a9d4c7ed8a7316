/*
 * Turns the on-screen joystick into a movement vector and feeds the animator and the alert circle
 * from the resulting magnitude. ReadInput and UpdateAnimator are the two hooks of the base
 * character, and both ask PlayerLevelState whether the level takes the controls or the pose away.
 * The other methods are operations that can be bound by name; they fire animator triggers or lock
 * the character. The trigger ids are hashed in Awake, so no operation may run before it.
 */
#include "levels/common/PlayerCharacter.h"

#include "levels/common/PlayerLevelState.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"

namespace {

constexpr float kAlertCircleMin = 0.3F;
constexpr float kAlertCircleShown = 0.01F;

}  // namespace

void PlayerCharacter::Operations(engine::OperationTable& table) {
    table.Add("ControlLockState", &PlayerCharacter::ControlLockState);
    table.Add("SillyDancing", &PlayerCharacter::SillyDancing);
    table.Add("PlayerCought", &PlayerCharacter::PlayerCought);
    table.Add("RingBellTrigger", &PlayerCharacter::RingBellTrigger);
    table.Add("SadIdle", &PlayerCharacter::SadIdle);
    table.Add("SneekIsActive", &PlayerCharacter::SneekIsActive);
}

void PlayerCharacter::Fields(engine::FieldVisitor& v) {
    ThirdPersonCharacter::Fields(v);
    v.Field("joystick", joystick);
    v.Field("alertCircle", alertCircle);
}

void PlayerCharacter::Awake() {
    ThirdPersonCharacter::Awake();
    isSneakyWalkId_ = engine::Animator::StringToHash("IsSneakyWalk");
    ringBellId_ = engine::Animator::StringToHash("RingBell");
    sadIdleId_ = engine::Animator::StringToHash("SadIdle");
    sillyDancingId_ = engine::Animator::StringToHash("SillyDancing");
    inputMagnitudeId_ = engine::Animator::StringToHash("InputMagnitude");
}

void PlayerCharacter::Fire(int trigger) {
    if (engine::Animator* animation = animator.get()) {
        animation->SetTrigger(trigger);
    }
}

// Locking also makes the body kinematic, so physics no longer pushes a posed character. The lock
// holds until someone calls this again with false.
void PlayerCharacter::ControlLockState(bool state) {
    lockMovement = state;
    lockRotation = state;
    stopMove = !state;
    // Cleared on unlocking as well, so the magnitude from before the lock is not carried over.
    inputMagnitude = 0.0F;
    if (engine::Rigidbody* rigidbody = body.get()) {
        rigidbody->SetIsKinematic(state);
    }
}

void PlayerCharacter::SillyDancing() {
    Fire(sillyDancingId_);
    ControlLockState(true);
}

void PlayerCharacter::PlayerCought() {
    SadIdle();
    ControlLockState(true);
}

void PlayerCharacter::RingBellTrigger() {
    Fire(ringBellId_);
}

void PlayerCharacter::SadIdle() {
    Fire(sadIdleId_);
}

// A toggle, not a setter: a second call returns the character to normal walking.
void PlayerCharacter::SneekIsActive() {
    isSneaking = !isSneaking;
    if (engine::Animator* animation = animator.get()) {
        animation->SetBool(isSneakyWalkId_, isSneaking);
    }
    engine::Log::Info("SneekIsActive");
}

void PlayerCharacter::ReadInput() {
    const engine::Joystick* stick = joystick.get();
    const std::optional<GameState> level = PlayerLevelState::Current();
    // Without a registered level the optional is empty and equals neither state, so the stick is
    // read freely.
    if (level == GameState::Init || level == GameState::Failed || stick == nullptr) {
        input = engine::Vector3::zero();
        return;
    }
    // The stick's vertical axis drives depth (z), and height stays 0.
    input = {stick->Horizontal(), 0.0F, stick->Vertical()};
}

void PlayerCharacter::UpdateAnimator() {
    engine::Animator* animation = animator.get();
    if (animation != nullptr) {
        animation->SetBool(isSneakyWalkId_, isSneaking);
    }
    const std::optional<GameState> level = PlayerLevelState::Current();
    if (level == GameState::Completed || level == GameState::Failed) {
        inputMagnitude = 0.0F;
        if (animation != nullptr) {
            animation->SetFloat(inputMagnitudeId_, 0.0F);
        }
    }
    if (engine::GameObject* circle = alertCircle.get()) {
        // A magnitude of 0.1 gives a circle of 0.3, and 0.7 gives 0.7; below 0.01 the circle is
        // hidden, so its smallest size is seen only while there is some input.
        const float size = engine::Mathf::Clamp(inputMagnitude, kAlertCircleMin, 1.0F);
        circle->transform().SetLocalScale({size, size, 1.0F});
        circle->SetActive(inputMagnitude >= kAlertCircleShown);
    }
}
