#pragma once

// Turns a pre-cut candy model into a playable one while the level is authored: every direct
// child of the outer and inner layer objects becomes a patch of its layer, with a body and a
// collider. Never used during play.

#include <vector>

#include "levels/candy/CandyPatch.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Material.h"

class Candy;

class CandyEditor : public engine::Behaviour {
public:
    engine::Ref<Candy> candy;
    engine::Ref<engine::GameObject> outerLayer;
    engine::Ref<engine::GameObject> innerLayer;
    engine::Ref<engine::Material> material_;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void GetPatches();
    void SetPatches(engine::GameObject* patchHolder,
                    std::vector<engine::Ref<CandyPatch>>& candyPatches, CandyPatch::Type type);
    void MeshSetting();
};
