/*
 * Switches a character between animation and physics by flipping its colliders, bodies and
 * animator together. Entry i of the collider list is handled with entry i of the body list, so the
 * two lists must keep the same order. RagdollState does the switch and may schedule
 * DisableRagdoll, while GetBorns fills the lists from the object's children.
 */
#include "levels/common/Ragdoll.h"

#include <cstddef>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

void Ragdoll::Operations(engine::OperationTable& table) {
    table.Add("RagdollState", &Ragdoll::RagdollState);
    table.Add("DisableRagdoll", &Ragdoll::DisableRagdoll);
    table.Add("GetBorns", &Ragdoll::GetBorns);
}

void Ragdoll::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("forceOnRagdoll", forceOnRagdoll);
    v.Field("force", force);
    v.Field("disableRagdoll", disableRagdoll);
    v.Field("disableTime", disableTime);
    v.Field("regdollBones", regdollBones);
    v.Field("rbOnBones", rbOnBones);
    v.Field("animator", animator);
}

// Characters start animated, their bones inert.
void Ragdoll::Awake() {
    RagdollState(false);
}

// True drops the character, false hands it back to the animator.
void Ragdoll::RagdollState(bool state) {
    if (!regdollBones.empty()) {
        if (engine::Collider* main = regdollBones.front().get()) {
            main->SetEnabled(!state);
        }
    }
    if (engine::Animator* animation = animator.get()) {
        animation->SetEnabled(!state);
    }
    // Starts at 1 because entry 0 is the character's own capsule, already dealt with above.
    for (std::size_t i = 1; i < regdollBones.size(); ++i) {
        if (engine::Collider* bone = regdollBones[i].get()) {
            bone->SetIsTrigger(!state);
        }
        // The body list may be shorter than the collider list; such bones still change their
        // trigger flag but get no physics.
        engine::Rigidbody* body = i < rbOnBones.size() ? rbOnBones[i].get() : nullptr;
        if (body == nullptr) {
            continue;
        }
        // Must come before the force, since a kinematic body does not respond to forces.
        body->SetIsKinematic(!state);
        if (forceOnRagdoll && state) {
            AddForce(*body);
        }
    }
    if (state && disableRagdoll) {
        Invoke("DisableRagdoll", disableTime);
    }
}

void Ragdoll::DisableRagdoll() {
    gameObject().SetActive(false);
}

// Thrown backwards, away from where the character faces.
void Ragdoll::AddForce(engine::Rigidbody& body) {
    body.AddForce(transform().forward() * -force);
}

void Ragdoll::GetBorns() {
    // Emptied first, so that gathering again replaces the entries and does not double them.
    regdollBones.clear();
    for (engine::Collider* collider :
         gameObject().GetComponentsInChildren<engine::Collider>(engine::IncludeInactive::Yes)) {
        regdollBones.emplace_back(collider);
    }
    rbOnBones.clear();
    for (engine::Rigidbody* body :
         gameObject().GetComponentsInChildren<engine::Rigidbody>(engine::IncludeInactive::Yes)) {
        rbOnBones.emplace_back(body);
    }
    animator = gameObject().GetComponentInChildren<engine::Animator>();
}
