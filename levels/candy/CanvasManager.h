#pragma once

// The candy level's screens: the start screen until the tap, and the end screens a second after
// the level ends.

#include "platform/engine/core/Ref.h"
#include "shell/Singleton.h"

class LevelFailed;

namespace Candy_ {

class CanvasManager : public Singleton<CanvasManager> {
public:
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::GameObject> levelCompleted;
    engine::Ref<::LevelFailed> levelFailed;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void GameInit();
    void PlayGame();
    void LevelCompleted(float delay);
    void LevelFailed(float delay);

private:
    void LevelCompleted();
    void LevelFail();
};

}  // namespace Candy_
