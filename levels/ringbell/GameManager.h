#pragma once

// The street's state machine, reached by the other street components through the static GM.
// A new state is stored at once; its entry action may run after a delay, and then acts on the
// state held when the delay ends.

#include <string>

#include "gamekit/ExecutionOrder.h"
#include "gamekit/RunningLevel.h"
#include "levels/common/FinishPoint.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class CameraManager;
class DirectionalArrowScript;
class LevelManager;
class PlayerCharacter;

class GameManager : public engine::Behaviour, public RunningLevel, public FinishRules {
public:
    enum class GameState {
        None = 0,
        InitState = 1,
        Start = 2,
        LevelCompleted = 3,
        LevelFailed = 4,
        PauseState = 5,
        ResumeGame = 6
    };

    static inline const ExecutionOrderAttribute executionOrder{eExecutionOrderBase::GameManager};
    static inline engine::Ref<GameManager> GM;

    GameState gameState = GameState::None;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<PlayerCharacter> playerAnimator;
    engine::Ref<LevelManager> LM;
    engine::Ref<DirectionalArrowScript> directionalArrow;
    engine::Ref<FinishPoint> finishPoint;
    engine::Ref<engine::GameObject> policeManager;
    int currentLevel = 1;
    int totalLevel = 1;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void GameStateManager();
    void GameStateManager(GameState state);
    void GameStateManager(float delay);
    void GameStateManager(GameState state, float delay);

    void InitState();
    void LevelCompleted();
    void LevelFailed();
    void GamePause();

    int levelNumber() const override { return currentLevel; }
    int levelCount() const override { return totalLevel; }
    void SetLevelNumber(int number) override { currentLevel = number; }
    // The pause popup's buttons: the message box goes, then the pause state; resuming returns to
    // the state the pause interrupted.
    void Pause() override;
    void Resume() override;

    void ExitReached(FinishPoint& exit) override;

    // How the level events name the Play button's street, which is no regular level.
    static constexpr const char* kBonusLevelEvent = "Bonus";

private:
    GameState heldState_ = GameState::Start;
    bool hudShown_ = true;
    std::string levelEvent_;
};
