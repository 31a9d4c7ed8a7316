#pragma once

// The race's screen hub: the countdown, the hint panel, the green and red light images and the
// two end screens (the glass level shows them too).

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LevelFailed;

class CanvasManagaer_RedLight : public engine::Behaviour {
public:
    engine::Ref<engine::Text> counterTime;
    engine::Ref<engine::GameObject> guide;
    // Index 0 is the green light, 1 the red.
    std::vector<engine::Ref<engine::GameObject>> redgreenlight;
    // The reward screen shown on a win.
    engine::Ref<engine::GameObject> levelCompleted;
    engine::Ref<LevelFailed> levelFailed;
    int preLight = 0;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void ChangeLight(int index_);
    void PPlicy();
};
