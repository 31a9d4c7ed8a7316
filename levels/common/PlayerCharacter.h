#pragma once

// The player of the streets and of the race: the character kit fed by the on-screen joystick,
// with the game's own operations — locks, the caught, ringing and dancing poses, sneaking — and
// an alert circle that grows with the input. The level's state may take the input away (see
// PlayerLevelState).

#include "platform/engine/character/ThirdPersonCharacter.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Joystick;
}

class PlayerCharacter : public engine::ThirdPersonCharacter {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::GameObject> alertCircle;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void ControlLockState(bool state);
    void SillyDancing();
    void PlayerCought();
    void RingBellTrigger();
    void SadIdle();
    void SneekIsActive();

protected:
    void ReadInput() override;
    void UpdateAnimator() override;

private:
    void Fire(int trigger);

    int isSneakyWalkId_ = 0;
    int ringBellId_ = 0;
    int sadIdleId_ = 0;
    int sillyDancingId_ = 0;
    int inputMagnitudeId_ = 0;
};
