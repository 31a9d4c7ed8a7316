#pragma once

// One runner of the race: runs straight to its end position while in Move, freezes mid-stride on
// red, dances once past the stop line, and falls when shot.

#include "levels/common/AiCharacterState.h"
#include "levels/common/AnimType.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class TextMesh;
}  // namespace engine

class MoveAi : public engine::Behaviour {
public:
    engine::Vector3 target;
    float movementSpeed = 0.0F;
    engine::Ref<engine::Animator> animator;
    AiCharacterState characterState = AiCharacterState::Idle;
    engine::Ref<engine::TextMesh> playerTitle;
    engine::Ref<engine::GameObject> shadow;
    int WalkID = 0;
    int IdleID = 0;
    int AngryIdleID = 0;
    int DeathID = 0;
    int danceID = 0;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    void SetAnimation(AnimType animType);
    void UpdateMovementAnimator(float speed);

private:
    void Die();
    void Request(int trigger);
    void SetPlaybackSpeed(float speed);

    bool hashed_ = false;
};

// Marks a runner of the race.
class AiEnemy : public engine::Behaviour {};
