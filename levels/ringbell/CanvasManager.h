#pragma once

// The street's HUD hub, reached by the other street components through the static CM.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}
class BellRing;
class FadeEffect;
class LevelCompleted;
class LevelFailed;
class LevelManager;
class LevelProgress;
class MassageBox;
class PausePopUp;

class CanvasManager : public engine::Behaviour {
public:
    static inline engine::Ref<CanvasManager> CM;

    engine::Ref<FadeEffect> fadeEffect;
    engine::Ref<LevelCompleted> levelCompleted;
    engine::Ref<LevelFailed> levelFailed;
    engine::Ref<PausePopUp> pausePopUp;
    engine::Ref<MassageBox> massageBox;
    engine::Ref<engine::GameObject> HUD;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::Text> bellStatsText;
    engine::Ref<LevelProgress> levelProgress;
    engine::Ref<engine::GameObject> ringBell;
    engine::Ref<BellRing> ringBellRef;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void InitCanvasManager();
    void UpdateBellStatus();
    void UpdateBellStatus(int value);
    // The end and pause screens' buttons: back to the menu, or this street again.
    void Restart();
    void Home();
    void NextLevel();
};
