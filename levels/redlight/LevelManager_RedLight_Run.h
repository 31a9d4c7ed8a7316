#pragma once

// The red-light race's result bookkeeping: the finish completes the race, a shot fails it, and
// the matching end screen follows five seconds later. Its state is also read by the player
// character in every level: a street without a race gets an empty manager whose state stays Init.

#include "levels/GameState.h"
#include "platform/engine/core/Ref.h"
#include "shell/Singleton.h"

class CanvasManagaer_RedLight;
class FinishPoint;
class PlayerCharacter;

class LevelManager_RedLight_Run : public Singleton<LevelManager_RedLight_Run> {
public:
    GameState gameState = GameState::Init;
    engine::Ref<CanvasManagaer_RedLight> canvasManagaer_RedLight;
    engine::Ref<PlayerCharacter> player;
    engine::Ref<FinishPoint> finishPoint;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void LevelStart();
    // Once only: after the race has ended it does nothing.
    void LevelComplete();
    void LevelFailed();
    void LevelCompletedPopup();
    void LevelFailedPopup();
};
