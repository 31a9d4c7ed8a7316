#pragma once

// The glass-bridge level's state machine: the start screen, then the jump controls and the
// bridge's hint, and the end screens a moment after the player lands or falls.

#include "levels/common/CameraManager.h"
#include "levels/common/LevelStateMachine.h"
#include "platform/engine/core/Ref.h"

class LevelManager_TemperedGlass;
class MoveAiOnGlass;
class TemperedGlassHandler;

namespace TG {

class GameManager : public LevelStateMachine<GameManager>, public CameraFollowTarget {
public:
    engine::Ref<TemperedGlassHandler> temperedGlassHandler;
    engine::Ref<LevelManager_TemperedGlass> levelHandler;
    engine::Ref<MoveAiOnGlass> player;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void InitState() override;
    void PlayState() override;
    void CompletedState() override;
    void FailedState() override;

    // The bridge's player, from the level's handler.
    engine::Transform* cameraTarget() const override;
};

}  // namespace TG
