/*
 * Passes the pose number to the animator as a float parameter on the first enable, and does
 * nothing on later ones.
 */
#include "levels/redlight/runners/IdleChar.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"

void IdleChar::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("animator", animator);
    v.Field("idleAnimNumber", idleAnimNumber);
}

void IdleChar::OnEnable() {
    if (posed_) {
        return;
    }
    // Set before the animator is looked up, so a missing animator is reported once and not at
    // every enable.
    posed_ = true;
    idleAnimationID = engine::Animator::StringToHash("IdleAnimation");
    engine::Animator* animation = animator.get();
    if (animation == nullptr) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": IdleChar has no animator; the bystander keeps the default pose");
        return;
    }
    animation->SetFloat(idleAnimationID, static_cast<float>(idleAnimNumber));
}
