#pragma once

// The red-light race's result bookkeeping: the finish completes the race, a shot fails it, and
// the matching end screen follows five seconds later. Its state is also what the player
// character obeys, and reaching the finish line or the stop line is its to judge.

#include "gamekit/RunningLevel.h"
#include "gamekit/Singleton.h"
#include "levels/common/FinishPoint.h"
#include "levels/common/GameState.h"
#include "levels/common/PlayerLevelState.h"
#include "platform/engine/core/Ref.h"

class CanvasManagaer_RedLight;
class PlayerCharacter;

class LevelManager_RedLight_Run : public Singleton<LevelManager_RedLight_Run>,
                                  public RunningLevel,
                                  public PlayerLevelState,
                                  public FinishRules {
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

    // The race keeps no level number of its own: the stored one is its. Pausing stops game time,
    // and with it the light, the song and every judgement.
    int levelNumber() const override;
    int levelCount() const override;
    void Pause() override;
    void Resume() override;

    GameState levelState() const override { return gameState; }
    // The player over the finish line wins; a runner over it is out of the race, safe from every
    // later shot. Runners stop at the stop line behind it.
    void FinishLine(FinishPoint& line, engine::Collider& other) override;
    void StopLine(FinishPoint& line, engine::Collider& other) override;

protected:
    void OnCreatedEvent() override { RegisterForPlayers(*this); }
};
