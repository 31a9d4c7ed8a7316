/*
 * Reacts to characters crossing a line and ends a street level at its exit. OnTriggerEnter lets
 * isFinishPoint choose: FinishLine completes the race for the player or takes an AI off the
 * runners' list, while StopLine halts AI runners. On a street, ActivateFinishPosition opens the
 * exit and DectectPlayer ends the level, provided the objective is complete. Apart from that,
 * GetEndPositionsInList gathers places that GetRandomPosition hands out and uses up.
 */
#include "levels/ringbell/finish/FinishPoint.h"

#include "levels/redlight/LevelManager_RedLight_Run.h"
#include "levels/redlight/RLightGLight_Handler.h"
#include "levels/redlight/runners/AiHolder.h"
#include "levels/redlight/runners/MoveAi.h"
#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/DirectionalArrowScript.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/LevelManager.h"
#include "levels/ringbell/MassageBox.h"
#include "levels/ringbell/finish/FadeEffect.h"
#include "levels/ringbell/player/PlayerCharacter.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/Collider.h"

void FinishPoint::Operations(engine::OperationTable& table) {
    table.Add("ActivateFinishPosition", &FinishPoint::ActivateFinishPosition);
    table.Add("DectectPlayer", &FinishPoint::DectectPlayer);
    table.Add("GetEndPositionsInList", &FinishPoint::GetEndPositionsInList);
}

void FinishPoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("finishEffect", finishEffect);
    v.Field("finishTrigger", finishTrigger);
    v.Field("endPointHolder", endPointHolder);
    v.Field("endPositions", endPositions);
    v.Field("isFinishPoint", isFinishPoint);
}

void FinishPoint::OnTriggerEnter(engine::Collider& other) {
    if (isFinishPoint) {
        FinishLine(other);
    } else {
        StopLine(other);
    }
}

// Only a race has a finish line; a street's exit ends its level through DectectPlayer. Past the
// line a runner is out of the race, safe from every later shot.
void FinishPoint::FinishLine(engine::Collider& other) {
    // Tested before either branch, because the handler's absence marks a level without a race and
    // the AI branch follows its pointer.
    if (RLightGLight_Handler::IsInstanceNull()) {
        return;
    }
    const engine::GameObject& crossing = other.gameObject();
    if (crossing.CompareTag("Player")) {
        LevelManager_RedLight_Run::Instance()->LevelComplete();
    } else if (crossing.CompareTag("AI")) {
        if (AiHolder* runners = RLightGLight_Handler::Instance()->aiHolder.get()) {
            runners->RemoveCharacterFromList(other.gameObject());
        }
    }
}

void FinishPoint::StopLine(engine::Collider& other) {
    const engine::GameObject& crossing = other.gameObject();
    if (crossing.CompareTag("Player") || !crossing.CompareTag("AI")) {
        return;
    }
    engine::Log::Info("Ai");
    // An AI without a MoveAi component passes with no more than the log line.
    if (MoveAi* runner = crossing.GetComponent<MoveAi>()) {
        runner->SetAnimation(AnimType::Stop);
    }
}

void FinishPoint::ActivateFinishPosition() {
    if (engine::GameObject* effect = finishEffect.get()) {
        effect->SetActive(true);
    }
    if (engine::Collider* trigger = finishTrigger.get()) {
        // The effect is only for show and may be missing without a word; without the trigger
        // nobody could enter the exit, hence the error.
        trigger->SetEnabled(true);
    } else {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": no finishTrigger to enable");
    }
}

// Needs the GameManager and its LevelManager. The HUD, arrow, collider, first child and player are
// each checked apart, so the level still completes when one of them is missing.
void FinishPoint::DectectPlayer() {
    GameManager* gm = GameManager::GM.get();
    CanvasManager* hud = CanvasManager::CM.get();
    if (gm == nullptr || gm->LM == nullptr) {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": a street exit needs the street's GameManager and LevelManager");
        return;
    }
    // Coming too early only shows the message; the collider stays on, so the player can return
    // when the objective is complete.
    if (!gm->LM->isObjectiveComplete) {
        if (hud != nullptr && hud->massageBox) {
            hud->massageBox->ShowMassage("Complete Your Objective");
        }
        return;
    }
    if (DirectionalArrowScript* arrow = gm->directionalArrow.get()) {
        arrow->gameObject().SetActive(false);
    }
    // Switched off before the player is placed on this very spot, so that this collider does not
    // report them again.
    if (auto* own = GetComponent<engine::Collider>()) {
        own->SetEnabled(false);
    }
    if (transform().childCount() > 0) {
        transform().GetChild(0).gameObject().SetActive(false);
    }
    if (hud != nullptr) {
        if (MassageBox* message = hud->massageBox.get()) {
            message->DisableMassage();
        }
        if (FadeEffect* fade = hud->fadeEffect.get()) {
            fade->FadeOut();
        }
    }
    if (PlayerCharacter* player = gm->playerAnimator.get()) {
        // The exit's own position and rotation decide where the player dances and which way they
        // face.
        player->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        player->SillyDancing();
    }
    gm->GameStateManager(GameManager::GameState::LevelCompleted, 1.0F);
}

engine::Vector3 FinishPoint::GetRandomPosition() {
    if (endPositions.empty()) {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": no end positions left to hand out");
        return engine::Vector3::zero();
    }
    // The upper end of the range must be left out for the index to be valid: with 3 positions
    // left, i is 0, 1 or 2. Erasing the chosen entry below is what keeps it from being handed out
    // twice.
    const int i = engine::Random::Range(0, static_cast<int>(endPositions.size()));
    const engine::Vector3 position = endPositions[static_cast<std::size_t>(i)];
    engine::Log::Info("Index " + std::to_string(i));
    engine::Log::Info("pos " + engine::ToString(position));
    endPositions.erase(endPositions.begin() + i);
    return position;
}

// Fills the list afresh from the holder's children, so a second call does not double the entries.
// The clearing comes first: without a holder the list ends up empty, and positions from the scene
// data are gone too.
void FinishPoint::GetEndPositionsInList() {
    endPositions.clear();
    engine::GameObject* holder = endPointHolder.get();
    if (holder == nullptr) {
        return;
    }
    for (engine::Transform* child : holder->transform().children()) {
        endPositions.push_back(child->position());
        // The children only mark places, so each is hidden once its position is in the list.
        child->gameObject().SetActive(false);
    }
}
