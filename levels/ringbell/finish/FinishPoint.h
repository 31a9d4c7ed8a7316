#pragma once

// The street exit: hidden until the last bell is rung, then entering it with the objective
// complete ends the level with the victory dance.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Collider;
}

class FinishPoint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> finishEffect;
    engine::Ref<engine::Collider> finishTrigger;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void ActivateFinishPosition();
    void DectectPlayer();
};
