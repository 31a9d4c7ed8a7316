#pragma once

// The street exit: hidden until the last bell is rung, then entering it with the objective
// complete ends the level with the victory dance.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Collider;
}

class FinishPoint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> finishEffect;
    engine::Ref<engine::Collider> finishTrigger;
    engine::Ref<engine::GameObject> endPointHolder;
    std::vector<engine::Vector3> endPositions;
    bool isFinishPoint = true;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void FinishLine(engine::Collider& other);
    void StopLine(engine::Collider& other);
    void ActivateFinishPosition();
    void DectectPlayer();
    // One end position, different each call; the origin, with a log line, once they run out.
    engine::Vector3 GetRandomPosition();
    void GetEndPositionsInList();
};
