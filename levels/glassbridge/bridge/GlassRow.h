#pragma once

// One row of the bridge: its panels (the player can jump to panel 0 or panel 1), which of them
// shatters, and the row's lamps.

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}
class Break;

class GlassRow : public engine::Behaviour {
public:
    // An empty slot ends the row's lamps early.
    std::vector<engine::Ref<engine::MeshRenderer>> lights;
    std::vector<engine::Ref<Break>> glasses;
    int temperedGlassIndex = 0;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void GlassLightState(bool state);
    // Authoring: collects the panels of the row's direct children, in child order.
    void GetRows();
};
