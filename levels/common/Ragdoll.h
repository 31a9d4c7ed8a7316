#pragma once

// A character's ragdoll. Entry 0 of the lists is the character's own capsule and body, which
// carry it while it is animated; the others are its bones, inert triggers until it falls.

#include <vector>

#include "levels/common/IRagdoll.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class Ragdoll : public engine::Behaviour, public IRagdoll {
public:
    bool forceOnRagdoll = false;
    float force = 0.0F;
    bool disableRagdoll = false;
    float disableTime = 0.0F;
    std::vector<engine::Ref<engine::Collider>> regdollBones;
    std::vector<engine::Ref<engine::Rigidbody>> rbOnBones;
    engine::Ref<engine::Animator> animator;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void RagdollState(bool state) override;
    void DisableRagdoll();
    void AddForce(engine::Rigidbody& body);
    void GetBorns();
};
