#include "shell/screens/PausePopUp.h"

#include "levels/ringbell/CanvasManager.h"
#include "levels/ringbell/GameManager.h"
#include "levels/ringbell/MassageBox.h"
#include "platform/engine/core/Engine.h"

void PausePopUp::Operations(engine::OperationTable& table) {
    table.Add("PauseButton", &PausePopUp::PauseButton);
    table.Add("Resume", &PausePopUp::Resume);
    table.Add("Restart", &PausePopUp::Restart);
    table.Add("Home", &PausePopUp::Home);
}

void PausePopUp::PauseButton() {
    CanvasManager* hud = CanvasManager::CM.get();
    if (hud != nullptr && hud->massageBox) {
        hud->massageBox->DisableMassage();
    }
    if (GameManager* gm = GameManager::GM.get()) {
        gm->GameStateManager(GameManager::GameState::PauseState);
    }
}

void PausePopUp::Resume() {
    engine().time().SetTimeScale(1.0F);
    if (GameManager* gm = GameManager::GM.get()) {
        gm->gameState = GameManager::GameState::Start;
    }
    CanvasManager* hud = CanvasManager::CM.get();
    if (hud != nullptr && hud->HUD) {
        hud->HUD->SetActive(true);
    }
    gameObject().SetActive(false);
}

void PausePopUp::Restart() {
    engine().time().SetTimeScale(1.0F);
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        hud->Restart();
    }
}

void PausePopUp::Home() {
    engine().time().SetTimeScale(1.0F);
    if (CanvasManager* hud = CanvasManager::CM.get()) {
        hud->Home();
    }
}
