/*
 * Adds the label reference to the fields that the base class visits.
 */
#include "levels/redlight/runners/PlayerConfig.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/render/TextMesh.h"

void PlayerConfig::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("nameTitle", nameTitle);
}
