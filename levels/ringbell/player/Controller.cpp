/*
 * Holds the rig's state for the components around it: PlayerAnimState takes a state, and for
 * RingBell starts a routine that places the rig at the last volume entered, plays the animation
 * and locks the rig until it ends. canMove and canRingBell are the shared switches. Start has to
 * run first, since it fills in the animator ids that the routine uses. Nothing here walks the rig;
 * canMove only tells others whether they may.
 */
#include "levels/ringbell/player/Controller.h"

#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "levels/ringbell/player/Player.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Joystick.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Rigidbody.h"

void Controller::Operations(engine::OperationTable& table) {
    table.Add("InitController", &Controller::InitController);
    table.Add("IdleState", &Controller::IdleState);
    table.Add("SetPlayerPosition", &Controller::SetPlayerPosition);
}

void Controller::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("playerState", playerState);
    v.Field("player", player);
    v.Field("joystick", joystick);
    v.Field("rb", rb);
    v.Field("character", character);
    v.Field("animator", animator);
    v.Field("walkSpeed", walkSpeed);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("canRingBell", canRingBell);
}

void Controller::Start() {
    InitController();
}

void Controller::InitController() {
    movmentStateID = engine::Animator::StringToHash("Speed");
    normalWalkID = engine::Animator::StringToHash("NormalWalk");
    ringBellStateID = engine::Animator::StringToHash("RingBell");
    canMove = true;
}

// Walk only records the state, Idle unlocks the rig at once, and RingBell leaves the unlocking to
// its routine.
void Controller::PlayerAnimState(PlayerState state) {
    playerState = state;
    switch (state) {
        case PlayerState::RingBell:
            StartRoutine(RingBell());
            break;
        case PlayerState::Idle:
            IdleState();
            break;
        case PlayerState::Walk:
            break;
    }
}

// Leaves playerState alone, so after a ring it still reads RingBell until something sets it, as
// PlayerAnimState does.
void Controller::IdleState() {
    engine::Log::Info("IdleState");
    canMove = true;
    canRingBell = true;
}

void Controller::SetPlayerPosition() {
    const Player* relay = player.get();
    const engine::Transform* spot = relay != nullptr ? relay->trigger_.get() : nullptr;
    if (spot == nullptr) {
        engine::Log::Error("Controller on " + gameObject().name() +
                           ": no trigger to take the position from");
        return;
    }
    const engine::Vector3 at = spot->position();
    // Only x and z come from the trigger. The height is set to 0, so a volume centred at y = 1
    // does not lift the rig.
    transform().SetPositionAndRotation({at.x, 0.0F, at.z}, spot->rotation());
    // Clearing the model's own turn makes it face the same way as the rig.
    if (engine::GameObject* model = character.get()) {
        model->transform().SetLocalEulerAngles(engine::Vector3::zero());
    }
}

engine::Routine Controller::RingBell() {
    CanvasManager* hud = CanvasManager::CM.get();
    if (FadeEffect* fade = hud != nullptr ? hud->fadeEffect.get() : nullptr) {
        fade->FadeOut();
    }
    SetPlayerPosition();
    // With canRingBell false the rig is still placed, but the animation and the wait are skipped
    // and IdleState runs straight away.
    if (canRingBell) {
        if (engine::Animator* animation = animator.get()) {
            animation->SetTrigger(ringBellStateID);
        }
        canMove = false;
        canRingBell = false;
        engine::Log::Info("Ring Bell");
        co_await engine::WaitForSeconds(kRingSeconds);
    }
    IdleState();
}
