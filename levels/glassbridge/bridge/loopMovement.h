#pragma once

// A pulsing lamp: its point light's range swings between two values, following the size of a
// sine wave that advances at `speed` per second.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Light;
}

class loopMovement : public engine::Behaviour {
public:
    float startValue = 0.0F;
    float endvalue = 0.0F;
    float speed = 0.0F;
    engine::Ref<engine::Light> light_;
    float time_ = 0.0F;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};
