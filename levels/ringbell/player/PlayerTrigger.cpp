/*
 * Saves and loads the rig state that a volume asks for.
 */
#include "levels/ringbell/player/PlayerTrigger.h"

#include "platform/engine/core/FieldVisitor.h"

void PlayerTrigger::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("triggerType", triggerType);
}
