#pragma once

// A bystander standing idle: one state machine shows several idle poses, and idleAnimNumber
// picks this one's.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
}

class IdleChar : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    int idleAnimationID = 0;
    int idleAnimNumber = 0;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    bool posed_ = false;
};
