#pragma once

// A simpler rig for the player, driven by the trigger volumes it walks into: each one names the
// state the rig takes, and a ring volume places the rig at the door and rings.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
class Joystick;
class Rigidbody;
}  // namespace engine
class Player;

class Controller : public engine::Behaviour {
public:
    enum class PlayerState { Idle = 0, Walk = 1, RingBell = 2 };

    // How long the ring animation holds the rig.
    static constexpr float kRingSeconds = 2.2F;

    PlayerState playerState = PlayerState::Idle;
    engine::Ref<Player> player;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Animator> animator;
    float walkSpeed = 6.0F;
    int rotationSpeed = 8;
    int movmentStateID = 0;
    int normalWalkID = 0;
    int ringBellStateID = 0;
    bool canMove = false;
    bool canRingBell = true;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void InitController();
    void PlayerAnimState(PlayerState state);
    void IdleState();
    void SetPlayerPosition();

private:
    engine::Routine RingBell();
};
