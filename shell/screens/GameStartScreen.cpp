/*
 * Starts the running level, if one is found, and hides its own object either way.
 */
#include "shell/screens/GameStartScreen.h"

#include "gamekit/RunningLevel.h"
#include "platform/engine/core/GameObject.h"

void GameStartScreen::Operations(engine::OperationTable& table) {
    table.Add("TapToPlay", &GameStartScreen::TapToPlay);
}

void GameStartScreen::TapToPlay() {
    if (RunningLevel* level = RunningLevel::Find()) {
        level->Play();
    }
    gameObject().SetActive(false);
}
