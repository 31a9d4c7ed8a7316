#pragma once

// The stage lamps around the bridge: lit all at once at the end of the bridge's light-up.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class StageLights : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> stageLight;
    std::vector<engine::Ref<engine::MeshRenderer>> lightMesh;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void GlowAtOnce();
    // Authoring: collects every lamp mesh under the stage lamp objects, in order.
    void GetAllMesh();
};
