#pragma once

// The red-light race's result bookkeeping. Its state is also read by the player character in
// every level: a street without a race gets an empty manager whose state stays Init.

#include "levels/GameState.h"
#include "shell/Singleton.h"

class LevelManager_RedLight_Run : public Singleton<LevelManager_RedLight_Run> {
public:
    GameState gameState = GameState::Init;
};
