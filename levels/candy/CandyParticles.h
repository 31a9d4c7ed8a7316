#pragma once

// The candy level's pool of break effects, filled once while the level is authored. Each broken
// piece uses up the first ready effect; once the pool is empty pieces break without one.

#include <string>
#include <vector>

#include "gamekit/Singleton.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

class CandyParticles : public Singleton<CandyParticles> {
public:
    std::vector<engine::Ref<engine::GameObject>> candyParticle;
    // The name of the effect's template among the resources.
    std::string particleReff;
    int quantity = 0;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void ShowParitcle(engine::Vector3 pos);
    void CreatePartice();
    void DestoryAll();
};
