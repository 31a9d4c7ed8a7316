#include "shell/screens/GameStartScreen.h"

#include "levels/glassbridge/GameManager.h"
#include "platform/engine/core/GameObject.h"

void GameStartScreen::Operations(engine::OperationTable& table) {
    table.Add("TapToPlay", &GameStartScreen::TapToPlay);
}

void GameStartScreen::TapToPlay() {
    TG::GameManager::Instance()->SwitchGameState(GameState::Play, 0.0F);
    gameObject().SetActive(false);
}
