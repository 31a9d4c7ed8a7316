/*
 * Moves a character from panel to panel and decides what happens where it lands. Jump picks the
 * panel and sets the Jump state, Update carries the body there, and a short routine then either
 * ends the level or returns the character to Idle and counts the row. In Idle the panel underfoot
 * is judged, and a marked one breaks and fails the level. The None state covers the gaps between
 * these steps, when the character neither moves, is judged nor accepts a jump.
 */
#include "levels/glassbridge/MoveAiOnGlass.h"

#include <cstddef>
#include <string>

#include "levels/common/IRagdoll.h"
#include "levels/glassbridge/GameManager.h"
#include "levels/glassbridge/LevelManager_TemperedGlass.h"
#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/GlassRow.h"
#include "levels/glassbridge/bridge/TemperedGlassHandler.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace {

// A landing closer than this counts as arrived.
constexpr float kArrivedDistance = 0.1F;
// The pause between landing and the verdict on the panel.
constexpr float kJudgementSeconds = 0.5F;
// Lets the glass break before the body goes limp.
constexpr double kRagdollDelaySeconds = 0.1;
const engine::Vector3 kJumpFacing{0.0F, 90.0F, 0.0F};

TG::GameManager* Level() {
    return TG::GameManager::Instance();
}

TemperedGlassHandler* Progress() {
    TG::GameManager* level = Level();
    return level != nullptr ? level->temperedGlassHandler.get() : nullptr;
}

}  // namespace

void MoveAiOnGlass::Operations(engine::OperationTable& table) {
    table.Add("Jump", &MoveAiOnGlass::Jump);
    table.Add("RagdollState", &MoveAiOnGlass::RagdollState);
}

void MoveAiOnGlass::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("target", target);
    v.Field("movementSpeed", movementSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("animator", animator);
    v.Field("characterState", characterState);
    v.Field("currentGlass", currentGlass);
    v.Field("audioSource_", audioSource_);
}

// The object may be enabled many times, but the ids are computed only on the first.
void MoveAiOnGlass::OnEnable() {
    if (hashed_) {
        return;
    }
    hashed_ = true;
    WalkID = engine::Animator::StringToHash("Walk");
    IdleID = engine::Animator::StringToHash("Idle");
    AngryIdleID = engine::Animator::StringToHash("AngryIdle");
    DeathID = engine::Animator::StringToHash("Death");
    JumpID = engine::Animator::StringToHash("Jump");
}

// Starts a jump to panel 0 or 1 of the current row. Calls are dropped silently while the gate is
// in Init or the character is not idle, so pressing a button during a jump has no effect.
void MoveAiOnGlass::Jump(int jumpDirection) {
    const TG::GameManager* level = Level();
    const LevelManager_TemperedGlass* gate = level ? level->levelHandler.get() : nullptr;
    if (gate == nullptr || gate->gameState == GameState::Init ||
        characterState != AiCharacterState::Idle) {
        return;
    }
    // Checked before the cast to size_t below, where a negative number would turn into a huge
    // index.
    if (jumpDirection != 0 && jumpDirection != 1) {
        engine::Log::Warning("MoveAiOnGlass: there is no panel " + std::to_string(jumpDirection) +
                             " to jump to; a row has panels 0 and 1");
        return;
    }
    TemperedGlassHandler* progress = Progress();
    GlassRow* row = progress != nullptr ? progress->GetCurrentRow() : nullptr;
    const auto panel = static_cast<std::size_t>(jumpDirection);
    Break* glass =
        row != nullptr && panel < row->glasses.size() ? row->glasses[panel].get() : nullptr;
    if (glass == nullptr) {
        engine::Log::Error("MoveAiOnGlass: the next row has no panel " +
                           std::to_string(jumpDirection) + " to jump to");
        return;
    }
    // Remembered beyond the jump: JudgePanelUnderfoot and FinalLeap both read it after the
    // landing.
    currentGlass = glass;
    target = glass->transform();
    // Set by hand because SetAnimation changes the state for Walk and Idle only, not for Jump.
    characterState = AiCharacterState::Jump;
    SetAnimation(AnimType::Jump);
}

// Fires the trigger for a pose. The state changes follow even without an animator, so the
// character's logic does not depend on having one.
void MoveAiOnGlass::SetAnimation(AnimType animType) {
    engine::Animator* animation = animator.get();
    const auto trigger = [animation](int id) {
        if (animation != nullptr) {
            animation->SetTrigger(id);
        }
    };
    switch (animType) {
        case AnimType::Walk:
            trigger(WalkID);
            characterState = AiCharacterState::Move;
            break;
        case AnimType::Idle:
            trigger(IdleID);
            characterState = AiCharacterState::Idle;
            break;
        case AnimType::AngryIdle:
            trigger(AngryIdleID);
            break;
        case AnimType::Death:
            trigger(DeathID);
            break;
        case AnimType::Jump:
            trigger(JumpID);
            break;
        case AnimType::None:
        case AnimType::Stop:
            break;
    }
}

void MoveAiOnGlass::RagdollState() {
    // Looked up through the interface, so whichever ragdoll component sits on this object will do.
    if (auto* ragdoll = GetComponent<IRagdoll>()) {
        ragdoll->RagdollState(true);
    }
}

void MoveAiOnGlass::Update() {
    const TG::GameManager* level = Level();
    // Nothing moves or breaks before the level has left its start screen.
    if (level == nullptr || level->gameState == GameState::Init) {
        return;
    }
    switch (characterState) {
        case AiCharacterState::Move:
        case AiCharacterState::Jump:
            StepTowardsTarget();
            break;
        case AiCharacterState::Idle:
            JudgePanelUnderfoot();
            break;
        case AiCharacterState::None:
        case AiCharacterState::Stop:
        case AiCharacterState::Death:
            break;
    }
}

// One frame of travel. Walking turns gradually towards the target and has no arrival check, while
// jumping keeps a fixed facing and ends on arrival.
void MoveAiOnGlass::StepTowardsTarget() {
    const engine::Transform* goal = target.get();
    if (goal == nullptr) {
        return;
    }
    engine::Transform& body = transform();
    const engine::Vector3 destination = goal->position();
    // Does not overshoot: at speed 5 and a frame of 0.02 seconds the body moves 0.1, or less if
    // the target is nearer.
    body.SetPosition(engine::Vector3::MoveTowards(body.position(), destination,
                                                  time().deltaTime() * movementSpeed));
    if (characterState == AiCharacterState::Move) {
        engine::Vector3 heading = destination - body.position();
        // Height is dropped so the character turns without tilting up or down.
        heading.y = 0.0F;
        // A zero heading has no direction to look along, so the rotation is left alone.
        if (heading.sqrMagnitude() > 0.0F) {
            body.SetRotation(engine::Quaternion::Slerp(body.rotation(),
                                                       engine::Quaternion::LookRotation(heading),
                                                       time().deltaTime() * rotationSpeed));
        }
        return;
    }
    body.SetLocalEulerAngles(kJumpFacing);
    if (engine::Vector3::Distance(body.position(), destination) < kArrivedDistance) {
        // Leaving Jump here keeps the next frame from starting a second routine for the same
        // landing.
        characterState = AiCharacterState::None;
        StartRoutine(DelayStateChange(AiCharacterState::Idle, kJudgementSeconds, true));
    }
}

// A marked panel gives way under a character standing on it.
void MoveAiOnGlass::JudgePanelUnderfoot() {
    Break* glass = currentGlass.get();
    // There is no panel before the first jump, and an unmarked one holds, so the character simply
    // stays idle.
    if (glass == nullptr || !glass->istempered) {
        return;
    }
    glass->BreakGlass();
    if (TG::GameManager* level = Level()) {
        // Fails the level with no delay, while the ragdoll follows a moment later.
        level->SwitchGameState(GameState::Failed, 0.0F);
    }
    Invoke("RagdollState", kRagdollDelaySeconds);
    // Ends the Idle state, so the following frames do not break the panel and fail the level
    // again.
    characterState = AiCharacterState::None;
    if (engine::AudioSource* fall = audioSource_.get()) {
        fall->Play();
    }
}

// Finishes a landing after the given delay. On the final one the level is completed and the
// character stays in None, so no more jumps are taken; otherwise it takes the new state.
engine::Routine MoveAiOnGlass::DelayStateChange(AiCharacterState characterState_New, float delay_,
                                                bool cantargetIncrement) {
    co_await engine::WaitForSeconds(delay_);
    // Fetched after the wait, so the routine works with the handler as it is now, not as it was at
    // landing.
    TemperedGlassHandler* progress = Progress();
    if (progress != nullptr && progress->allTargetsCompleted) {
        if (TG::GameManager* level = Level()) {
            level->SwitchGameState(GameState::Completed, 1.0F);
        }
        co_return;
    }
    characterState = characterState_New;
    // The row is counted in the same step that makes the character idle, before its panel is
    // judged. A marked panel is therefore counted too, which is why FinalLeap checks the mark
    // itself.
    if (cantargetIncrement && progress != nullptr) {
        progress->targetCount += 1;
    }
}
