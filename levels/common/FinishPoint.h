#pragma once

// A level's finish: the street's exit, and the race's finish line and the stop line behind it,
// which also hands the runners their end positions. What reaching it means is the level's own:
// the level's manager implements FinishRules, and the finish point calls the one in its scene.

#include <vector>

#include "gamekit/FoundInScene.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Collider;
}

class FinishPoint;

class FinishRules {
public:
    virtual ~FinishRules() = default;
    // Something crossed the finish line, or the stop line behind it.
    virtual void FinishLine(FinishPoint& /*line*/, engine::Collider& /*other*/) {}
    virtual void StopLine(FinishPoint& /*line*/, engine::Collider& /*other*/) {}
    // The player has walked into the street's exit.
    virtual void ExitReached(FinishPoint& /*exit*/) {}
};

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

private:
    FoundInScene<FinishRules> rules_;
};
