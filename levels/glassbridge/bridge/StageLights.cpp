/*
 * Lights the stage lamps in one pass and can fill the lamp list from the objects that hold them.
 * GetAllMesh turns stageLight into lightMesh, and GlowAtOnce reads lightMesh alone, so a change to
 * stageLight has no effect until the list is gathered again.
 */
#include "levels/glassbridge/bridge/StageLights.h"

#include <string>

#include "levels/glassbridge/bridge/LampGlow.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/MeshRenderer.h"

void StageLights::Operations(engine::OperationTable& table) {
    table.Add("GlowAtOnce", &StageLights::GlowAtOnce);
    table.Add("GetAllMesh", &StageLights::GetAllMesh);
}

void StageLights::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("stageLight", stageLight);
    v.Field("lightMesh", lightMesh);
}

void StageLights::GlowAtOnce() {
    for (std::size_t i = 0; i < lightMesh.size(); ++i) {
        // An empty slot costs only its own lamp, unlike in a glass row, where it ends the pass.
        if (engine::MeshRenderer* lamp = lightMesh[i].get()) {
            SetLampGlow(*lamp, true);
        } else {
            engine::Log::Warning(transform().HierarchyPath() + ": StageLights.lightMesh[" +
                                 std::to_string(i) + "] is empty; that lamp stays dark");
        }
    }
}

void StageLights::GetAllMesh() {
    lightMesh.clear();
    for (std::size_t i = 0; i < stageLight.size(); ++i) {
        const engine::GameObject* lamps = stageLight[i].get();
        if (lamps == nullptr) {
            engine::Log::Warning(transform().HierarchyPath() + ": StageLights.stageLight[" +
                                 std::to_string(i) + "] is empty; it adds no lamps");
            continue;
        }
        // Inactive lamps are gathered too. If one listed object sits beneath another, its lamps
        // are listed twice, which does no harm because lighting a lamp again changes nothing.
        for (engine::MeshRenderer* lamp :
             lamps->GetComponentsInChildren<engine::MeshRenderer>(engine::IncludeInactive::Yes)) {
            lightMesh.emplace_back(lamp);
        }
    }
}
