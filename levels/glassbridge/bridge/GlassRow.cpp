/*
 * Switches the lamps of one row together and gathers its panels from the child objects. The bridge
 * calls GlassLightState during its light-up and reads the panel list to mark, tint and break
 * panels.
 */
#include "levels/glassbridge/bridge/GlassRow.h"

#include "levels/glassbridge/bridge/Break.h"
#include "levels/glassbridge/bridge/LampGlow.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"

void GlassRow::Operations(engine::OperationTable& table) {
    table.Add("GlassLightState", &GlassRow::GlassLightState);
    table.Add("GetRows", &GlassRow::GetRows);
}

void GlassRow::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("lights", lights);
    v.Field("glasses", glasses);
    v.Field("temperedGlassIndex", temperedGlassIndex);
}

void GlassRow::GlassLightState(bool state) {
    for (const engine::Ref<engine::MeshRenderer>& slot : lights) {
        engine::MeshRenderer* lamp = slot.get();
        if (lamp == nullptr) {
            return;
        }
        SetLampGlow(*lamp, state);
    }
}

void GlassRow::GetRows() {
    // Cleared first so that a repeated run adds no duplicates. Child order sets the panel numbers
    // that temperedGlassIndex refers to, so reordering children renumbers the panels.
    glasses.clear();
    for (const engine::Transform* child : transform().children()) {
        if (Break* panel = child->gameObject().GetComponent<Break>()) {
            glasses.emplace_back(panel);
        }
    }
}
