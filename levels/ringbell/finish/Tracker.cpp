/*
 * Copies the target's x and z in each physics step and uses hight for y; without a target the
 * object stays where it is.
 */
#include "levels/ringbell/finish/Tracker.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"

void Tracker::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("player", player);
    v.Field("hight", hight);
}

void Tracker::FixedUpdate() {
    if (const engine::Transform* target = player.get()) {
        const engine::Vector3 at = target->position();
        transform().SetPosition({at.x, hight, at.z});
    }
}
