#pragma once

// Debris that clears itself: once its body is let go (no longer kinematic) it lies for
// `delay` seconds, then shrinks to nothing over `duration` seconds and switches its object off,
// so loose pieces never pile up over what is left to play.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

class ShrinkAway : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;
    float delay = 0.6F;
    float duration = 0.5F;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 fullSize_;
    float loose_ = 0.0F;
};
