#pragma once

// The glass level's player: jumps to the chosen panel of the next row, is judged half a second
// after landing, and falls through a panel that shatters.

#include "levels/common/AiCharacterState.h"
#include "levels/common/AnimType.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class Break;

class MoveAiOnGlass : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float movementSpeed = 5.0F;
    float rotationSpeed = 5.0F;
    engine::Ref<engine::Animator> animator;
    AiCharacterState characterState = AiCharacterState::Idle;
    engine::Ref<Break> currentGlass;
    engine::Ref<engine::AudioSource> audioSource_;
    int WalkID = 0;
    int IdleID = 0;
    int AngryIdleID = 0;
    int DeathID = 0;
    int JumpID = 0;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    void Jump(int jumpDirection);
    void SetAnimation(AnimType animType);
    void RagdollState();

private:
    engine::Routine DelayStateChange(AiCharacterState characterState_New, float delay_,
                                     bool cantargetIncrement);
    void StepTowardsTarget();
    void JudgePanelUnderfoot();
    bool hashed_ = false;
};

// Marks the glass level's jumping player.
class PlayerJumpGlass : public engine::Behaviour {};
