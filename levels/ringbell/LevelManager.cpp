#include "levels/ringbell/LevelManager.h"

#include <algorithm>

#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/player/PlayerCharacter.h"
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
    bellObjective = static_cast<int>(targets.size()) - 1;
    StartRoutine(SetTarget(0.0F));
}

engine::Routine LevelManager::SetTarget(float delay) {
    co_await engine::WaitForSeconds(delay);
    GameManager* gm = GameManager::GM.get();
    if (gm == nullptr || (gm->gameState != GameManager::GameState::InitState &&
                          gm->gameState != GameManager::GameState::Start)) {
        co_return;
    }
    const int last = static_cast<int>(targets.size()) - 1;
    if (currBellValue <= last) {
        if (engine::Transform* target = targets[static_cast<std::size_t>(currBellValue)].get()) {
            target->gameObject().SetActive(true);
        }
    }
    if (DirectionalArrowScript* arrow = gm->directionalArrow.get()) {
        arrow->target = targets[static_cast<std::size_t>(std::clamp(currBellValue, 0, last))];
        arrow->gameObject().SetActive(true);
    }
    MassageBox* message = CanvasManager::CM ? CanvasManager::CM->massageBox.get() : nullptr;
    if (message == nullptr) {
        co_return;
    }
    if (bellObjective == currBellValue) {
        message->ShowMassage("Leave Street");
    } else if (currBellValue <= last) {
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
    gm->gameState = GameManager::GameState::LevelFailed;
    if (PlayerCharacter* player = gm->playerAnimator.get()) {
        player->PlayerCought();
    }
    if (CanvasManager* hud = CanvasManager::CM.get(); hud != nullptr && hud->massageBox) {
        hud->massageBox->DisableMassage();
    }
    gm->GameStateManager(1.0F);
}
