#pragma once

// A candy piece that has broken loose. Once it has lain still for a moment, or has dropped out
// of the camera's view, it is frozen where it is: a pile of pieces that never quite stops
// jittering would otherwise cost every physics step for the rest of the level.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

class LoosePiece : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;

    void Fields(engine::FieldVisitor& v) override;
    void FixedUpdate() override;

private:
    bool OutOfSight() const;

    float stillSeconds_ = 0.0F;
};
