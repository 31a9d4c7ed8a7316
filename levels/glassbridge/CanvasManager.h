#pragma once

// The glass level's screens: the start screen until the tap, the jump controls in play, and the
// end screens a second after the level ends.

#include "platform/engine/core/Ref.h"
#include "shell/Singleton.h"

class LevelFailed;

namespace TG {

class CanvasManager : public Singleton<CanvasManager> {
public:
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::GameObject> gameplayScreen;
    engine::Ref<engine::GameObject> levelCompleted;
    engine::Ref<::LevelFailed> levelFailed;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void GameInit();
    void PlayState();
    void LevelCompleted(float delay);
    void LevelFailed(float delay);

private:
    void LevelCompleted();
    void LevelFail();
};

}  // namespace TG
