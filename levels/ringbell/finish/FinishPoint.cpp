#include "levels/ringbell/finish/FinishPoint.h"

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
#include "platform/engine/physics/Collider.h"

void FinishPoint::Operations(engine::OperationTable& table) {
    table.Add("ActivateFinishPosition", &FinishPoint::ActivateFinishPosition);
    table.Add("DectectPlayer", &FinishPoint::DectectPlayer);
}

void FinishPoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("finishEffect", finishEffect);
    v.Field("finishTrigger", finishTrigger);
}

void FinishPoint::ActivateFinishPosition() {
    if (engine::GameObject* effect = finishEffect.get()) {
        effect->SetActive(true);
    }
    if (engine::Collider* trigger = finishTrigger.get()) {
        trigger->SetEnabled(true);
    } else {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": no finishTrigger to enable");
    }
}

void FinishPoint::DectectPlayer() {
    GameManager* gm = GameManager::GM.get();
    CanvasManager* hud = CanvasManager::CM.get();
    if (gm == nullptr || gm->LM == nullptr) {
        engine::Log::Error("FinishPoint on " + gameObject().name() +
                           ": a street exit needs the street's GameManager and LevelManager");
        return;
    }
    if (!gm->LM->isObjectiveComplete) {
        if (hud != nullptr && hud->massageBox) {
            hud->massageBox->ShowMassage("Complete Your Objective");
        }
        return;
    }
    if (DirectionalArrowScript* arrow = gm->directionalArrow.get()) {
        arrow->gameObject().SetActive(false);
    }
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
        player->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        player->SillyDancing();
    }
    gm->GameStateManager(GameManager::GameState::LevelCompleted, 1.0F);
}
