#pragma once

// The candy level's state machine. A new state is stored at once; its entry action runs after a
// delay and acts on the state held when the delay ends.

#include "levels/GameState.h"
#include "platform/engine/core/Ref.h"
#include "shell/Singleton.h"

namespace Candy_ {

class LevelManager;

class GameManager : public Singleton<GameManager> {
public:
    engine::Ref<LevelManager> levelManager;
    GameState gameState = GameState::Init;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void SwitchGameState(GameState state, float delay);
    void SwitchGameState(float delay);

    void InitState();
    void PlayState();
    void CompletedState();
    void FailedState();
    void PausedState();

private:
    engine::Routine SwitchState(float delay);
    LevelManager* Level();
};

}  // namespace Candy_
