/*
 * Drives one runner as a small state machine: SetAnimation is the entry point, setting the
 * animator trigger, the playback speed and characterState, and Update moves the body only while
 * that state is Move. OnEnable hashes the trigger names that Request relies on, so it has to run
 * before the first SetAnimation. The animator is optional throughout: without one, the runner
 * still moves and changes state.
 */
#include "levels/redlight/runners/MoveAi.h"

#include <initializer_list>
#include <string>

#include "levels/common/IRagdoll.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/TextMesh.h"

namespace {

// Bounds for the RunMagnitude that Walk sets, which is movementSpeed less 1: a speed of 3.5 gives
// 2.5, 0.5 is raised to 0.01, and 8 is cut to 5.
constexpr float kMinRunMagnitude = 0.01F;
constexpr float kMaxRunMagnitude = 5.0F;
constexpr double kTitleLifetime = 1.2;

}  // namespace

void MoveAi::Operations(engine::OperationTable& table) {
    table.Add("UpdateMovementAnimator", &MoveAi::UpdateMovementAnimator);
}

void MoveAi::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("target", target);
    v.Field("movementSpeed", movementSpeed);
    v.Field("animator", animator);
    v.Field("characterState", characterState);
    v.Field("playerTitle", playerTitle);
    v.Field("shadow", shadow);
}

void MoveAi::OnEnable() {
    if (hashed_) {
        return;
    }
    hashed_ = true;
    WalkID = engine::Animator::StringToHash("Walk");
    IdleID = engine::Animator::StringToHash("Idle");
    AngryIdleID = engine::Animator::StringToHash("AngryIdle");
    DeathID = engine::Animator::StringToHash("Death");
    danceID = engine::Animator::StringToHash("Dance");
    if (!animator) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": MoveAi has no animator; the runner moves without animation");
    }
}

void MoveAi::Update() {
    if (characterState != AiCharacterState::Move) {
        return;
    }
    engine::Transform& body = transform();
    // MoveTowards stops at the target, so a long frame cannot carry the runner past it.
    body.SetPosition(
        engine::Vector3::MoveTowards(body.position(), target, time().deltaTime() * movementSpeed));
    engine::Vector3 heading = target - body.position();
    // Flattened so that a target higher or lower than the runner turns it without tilting it.
    heading.y = 0.0F;
    // On the target itself there is no direction to face: keep the last one.
    if (heading.sqrMagnitude() > 0.0F) {
        body.SetRotation(engine::Quaternion::LookRotation(heading));
    }
}

void MoveAi::SetAnimation(AnimType animType) {
    switch (animType) {
        case AnimType::Walk:
            SetPlaybackSpeed(1.0F);
            Request(WalkID);
            characterState = AiCharacterState::Move;
            // Slow runners play a slow run cycle.
            UpdateMovementAnimator(
                engine::Mathf::Clamp(movementSpeed - 1.0F, kMinRunMagnitude, kMaxRunMagnitude));
            break;
        case AnimType::Idle:
            Request(IdleID);
            characterState = AiCharacterState::Idle;
            // Frozen mid-stride, like a statue, until the next Walk.
            SetPlaybackSpeed(0.0F);
            break;
        // Changes neither characterState nor the playback speed, so a frozen runner stays frozen
        // and the trigger waits.
        case AnimType::AngryIdle:
            Request(AngryIdleID);
            break;
        case AnimType::Death:
            Die();
            break;
        case AnimType::Stop:
            engine::Log::Info("SetAnimation Stop");
            Request(danceID);
            characterState = AiCharacterState::Stop;
            // The runner may come here frozen from Idle, and the dance would not play at speed 0.
            SetPlaybackSpeed(1.0F);
            break;
        case AnimType::None:
        case AnimType::Jump:
            break;
    }
}

void MoveAi::UpdateMovementAnimator(float speed) {
    if (engine::Animator* animation = animator.get()) {
        animation->SetFloat("RunMagnitude", speed);
    }
}

// A ragdoll, when there is one, takes the fall over entirely; the trigger, the Stop state and the
// title below serve only runners without one.
void MoveAi::Die() {
    if (engine::GameObject* blob = shadow.get()) {
        blob->SetActive(false);
    }
    if (auto* ragdoll = GetComponent<IRagdoll>()) {
        ragdoll->RagdollState(true);
        return;
    }
    // A runner shot after Idle is at speed 0, where the death trigger would not be taken.
    SetPlaybackSpeed(1.0F);
    Request(DeathID);
    characterState = AiCharacterState::Stop;
    if (engine::TextMesh* title = playerTitle.get()) {
        title->text = "Eliminated\n" + gameObject().name();
        title->color = engine::Color::red();
        // Destroyed with a delay, so the text stays readable for kTitleLifetime seconds.
        engine().Destroy(title->gameObject(), kTitleLifetime);
    }
}

// A request replaces any still waiting: the animator does not take transitions while frozen,
// and an old trigger left set would pull the runner back into a state it has left.
void MoveAi::Request(int trigger) {
    engine::Animator* animation = animator.get();
    if (animation == nullptr) {
        return;
    }
    for (const int pending : {WalkID, IdleID, AngryIdleID, DeathID, danceID}) {
        if (pending != trigger) {
            animation->ResetTrigger(pending);
        }
    }
    animation->SetTrigger(trigger);
}

void MoveAi::SetPlaybackSpeed(float speed) {
    if (engine::Animator* animation = animator.get()) {
        animation->speed = speed;
    }
}
