#pragma once

// The glass level's play gate: jumps are allowed once the bridge's hint is over and sets this
// manager's state to Play.

#include "levels/common/GameState.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class CanvasManagaer_RedLight;
class MoveAiOnGlass;

class LevelManager_TemperedGlass : public engine::Behaviour {
public:
    GameState gameState = GameState::Init;
    engine::Ref<CanvasManagaer_RedLight> canvasManagaer_RedLight;
    engine::Ref<MoveAiOnGlass> player;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void LevelStart();
    void LevelComplete();
    void LevelFailed();
    void LevelFailedPopup();
};
