/*
 * Leads the player through the street's targets and handles being caught. InitLevelManager derives
 * the goal from the target list and starts SetTarget, which waits and then has ShowCurrentTarget
 * set target, arrow and message for currBellValue. UpdateBellState sets the flag that
 * GameManager::ExitReached checks. Both PlayerDetected overloads store LevelFailed at once and
 * leave the fail screen to a call one second later.
 */
#include "levels/ringbell/LevelManager.h"

#include <algorithm>

#include "levels/common/FinishPoint.h"
#include "levels/common/PlayerCharacter.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/ai/FollowAI.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

void LevelManager::Operations(engine::OperationTable& table) {
    table.Add("SetTarget", &LevelManager::SetTarget);
}

void LevelManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("targets", targets);
}

void LevelManager::InitLevelManager() {
    if (targets.empty()) {
        engine::Log::Error("LevelManager on " + gameObject().name() +
                           ": a street needs at least its exit as a target");
        return;
    }
    // The bells take the indexes before the exit: with 3 targets the goal is 2, so the bells are 0
    // and 1 and the exit is 2. A single target gives 0, and the street starts at its exit.
    bellObjective = static_cast<int>(targets.size()) - 1;
    StartRoutine(SetTarget(0.0F));
}

engine::Routine LevelManager::SetTarget(float delay) {
    co_await engine::WaitForSeconds(delay);
    ShowCurrentTarget();
}

void LevelManager::ShowCurrentTarget() {
    GameManager* gm = GameManager::GM.get();
    // A catch, a finish or a pause may come during SetTarget's wait, and the target is then not
    // shown.
    if (gm == nullptr || (gm->gameState != GameManager::GameState::InitState &&
                          gm->gameState != GameManager::GameState::Start)) {
        return;
    }
    const int last = static_cast<int>(targets.size()) - 1;
    if (currBellValue <= last) {
        if (engine::Transform* target = targets[static_cast<std::size_t>(currBellValue)].get()) {
            target->gameObject().SetActive(true);
        }
    }
    if (DirectionalArrowScript* arrow = gm->directionalArrow.get()) {
        // The clamp keeps the index within the list: with last at 2, a currBellValue of 3 still
        // points the arrow at the exit.
        arrow->target = targets[static_cast<std::size_t>(std::clamp(currBellValue, 0, last))];
        arrow->gameObject().SetActive(true);
    }
    MassageBox* message = CanvasManager::CM ? CanvasManager::CM->massageBox.get() : nullptr;
    if (bellObjective == currBellValue) {
        if (message != nullptr) {
            message->ShowMassage("Leave Street");
        }
        if (FinishPoint* exit = gm->finishPoint.get()) {
            exit->ActivateFinishPosition();
        }
    } else if (currBellValue <= last && message != nullptr) {
        message->ShowMassage("Follow Arrow");
    }
}

void LevelManager::UpdateBellState() {
    if (bellObjective == currBellValue) {
        isObjectiveComplete = true;
    }
}

void LevelManager::PlayerDetected() {
    GameManager* gm = GameManager::GM.get();
    if (gm == nullptr) {
        return;
    }
    // Stored before the rest, so further FollowAI contacts and new messages are refused during the
    // second before the fail screen.
    gm->gameState = GameManager::GameState::LevelFailed;
    if (PlayerCharacter* player = gm->playerAnimator.get()) {
        player->PlayerCought();
    }
    if (CanvasManager* hud = CanvasManager::CM.get(); hud != nullptr && hud->massageBox) {
        hud->massageBox->DisableMassage();
    }
    gm->GameStateManager(1.0F);
}

void LevelManager::PlayerDetected(FollowAI& _AI) {
    GameManager* gm = GameManager::GM.get();
    if (gm == nullptr) {
        return;
    }
    gm->gameState = GameManager::GameState::LevelFailed;
    if (PlayerCharacter* player = gm->playerAnimator.get()) {
        player->PlayerCought();
    }
    _AI.SetAnimation(AnimType::AngryIdle);
    MoveAiToPosition(_AI);
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        if (hud->massageBox) {
            hud->massageBox->DisableMassage();
        }
        if (hud->fadeEffect) {
            hud->fadeEffect->FadeOut();
        }
    }
    gm->GameStateManager(1.0F);
}

// Despite the name, the character only turns; it is the player who is moved.
void LevelManager::MoveAiToPosition(FollowAI& _AI) {
    // The pull towards the character; the player sits at the top of the hierarchy.
    constexpr float kPull = 0.7F;
    GameManager* gm = GameManager::GM.get();
    PlayerCharacter* player = gm != nullptr ? gm->playerAnimator.get() : nullptr;
    if (player == nullptr) {
        return;
    }
    engine::Transform& p = player->transform();
    engine::Transform& a = _AI.transform();
    const auto face = [](engine::Transform& who, engine::Vector3 towards) {
        const engine::Vector3 direction = towards - who.position();
        // Equal positions give no direction to look along, so the rotation is kept.
        if (direction.sqrMagnitude() > 0.0F) {
            who.SetRotation(engine::Quaternion::LookRotation(direction));
        }
    };
    face(p, a.position());
    // Covers 0.7 of the gap: with the player at x 0 and the character at x 10, the player ends at
    // x 7. Local and world positions can be mixed because the player has no parent.
    p.SetLocalPosition(p.localPosition() + kPull * (a.position() - p.localPosition()));
    face(a, p.position());
}
