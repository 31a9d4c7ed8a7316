#pragma once

// The candy level's state machine: it makes the candy, shows the start screen, lets the cutting
// begin, moves on to the next candy after a win and shows the end screens.

#include "levels/common/LevelStateMachine.h"
#include "platform/engine/core/Ref.h"

namespace Candy_ {

class LevelManager;

class GameManager : public LevelStateMachine<GameManager> {
public:
    engine::Ref<LevelManager> levelManager;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void InitState() override;
    void PlayState() override;
    void CompletedState() override;
    void FailedState() override;

private:
    LevelManager* Level();
};

}  // namespace Candy_
