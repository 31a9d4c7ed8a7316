#pragma once

// The firing positions: one beam each, the last kept for the player. A shot draws its beam to the
// target, plays a gunshot there and leaves blood and an impact behind; a drawn beam is busy.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class MoveAi;

class ShootingHolder : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::LineRenderer>> shootingPoints;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    // Starts the shot and returns at once.
    void ShootTarget(MoveAi& target);
    // Shoots the player at once.
    void ShootUnassignedtarget(engine::GameObject& target);
    void DisableLineRenderer();
    void GetPlacementsInList();

private:
    engine::Routine ShootAtTarget(engine::Ref<MoveAi> target);
    engine::Ref<engine::LineRenderer> BeamAt(int index) const;
    bool BeamBusy(int index) const;
    void PlayGunshot(engine::Vector3 at) const;
    void SpawnHitEffects(engine::Vector3 at) const;
    void MarkPlayerEliminated(engine::GameObject& player);
};
