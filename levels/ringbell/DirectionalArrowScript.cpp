/*
 * Turns the object part of the way toward its target each frame and leaves it alone without one.
 */
#include "levels/ringbell/DirectionalArrowScript.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"

void DirectionalArrowScript::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("target", target);
    v.Field("damping", damping);
}

void DirectionalArrowScript::Update() {
    const engine::Transform* goal = target.get();
    if (goal == nullptr) {
        return;
    }
    const engine::Vector3 direction = goal->position() - transform().position();
    // On the target itself there is no direction to face.
    if (direction.sqrMagnitude() <= 0.0F) {
        return;
    }
    // At 0.02 s a frame and a damping of 5, each frame covers a tenth of the remaining turn.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(),
                                                      engine::Quaternion::LookRotation(direction),
                                                      time().deltaTime() * damping));
}
