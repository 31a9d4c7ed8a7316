#pragma once

// The state machine of the glass-bridge and candy levels, a single-instance manager: a new state
// is stored at once, and its entry action runs after a delay (in the routine "SwitchState") on
// the state held when the delay ends. The level starts in Init, its entry action in the first
// frame. Paused has no entry action: pausing holds the state the level was in, and resuming
// returns to it without running its entry action again. The entry actions of Init, Completed
// and Failed also report the level's start, win and failure to the analytics hub.

#include "analytics/LevelAnalytics.h"
#include "gamekit/RunningLevel.h"
#include "gamekit/Singleton.h"
#include "levels/common/GameState.h"
#include "shell/flow/BuildScenes.h"

template <class T>
class LevelStateMachine : public Singleton<T>, public RunningLevel {
public:
    GameState gameState = GameState::Init;

    void Start() override { SwitchGameState(GameState::Init, 0.0F); }

    void SwitchGameState(GameState state, float delay) {
        gameState = state;
        SwitchGameState(delay);
    }
    void SwitchGameState(float delay) { this->StartRoutine("SwitchState", engine::Value{delay}); }

    virtual void InitState() = 0;
    virtual void PlayState() = 0;
    virtual void CompletedState() = 0;
    virtual void FailedState() = 0;
    virtual void PausedState() {}

    // These levels keep no number of their own: the stored one is theirs.
    int levelNumber() const override { return build_scenes::StoredLevel(this->engine()); }
    int levelCount() const override { return build_scenes::RegularLevelCount(this->engine()); }
    void Play() override { SwitchGameState(GameState::Play, 0.0F); }
    void Pause() override {
        if (gameState != GameState::Paused) {
            heldState_ = gameState;
            gameState = GameState::Paused;
        }
        this->engine().time().SetTimeScale(0.0F);
    }
    void Resume() override {
        this->engine().time().SetTimeScale(1.0F);
        if (gameState == GameState::Paused) {
            gameState = heldState_;
        }
    }

protected:
    // The derived manager's Operations adds these to its own.
    static void AddStateOperations(engine::OperationTable& table) {
        table.Add("SwitchState", &LevelStateMachine::SwitchState);
    }

private:
    GameState heldState_ = GameState::Init;

    engine::Routine SwitchState(float delay) {
        co_await engine::WaitForSeconds(delay);
        switch (gameState) {
            case GameState::Init:
                InitState();
                BrimoSDKSlim::ReportLevelStarted(levelNumber());
                break;
            case GameState::Play:
                PlayState();
                break;
            case GameState::Completed:
                CompletedState();
                BrimoSDKSlim::ReportLevelWon();
                break;
            case GameState::Failed:
                FailedState();
                BrimoSDKSlim::ReportLevelFailed(levelNumber());
                break;
            case GameState::Paused:
                break;
        }
    }
};
