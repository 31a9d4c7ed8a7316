#pragma once

// A countdown text: from startValue down past zero, one frame's time at a time.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

// A float as the default text form shows it: as few digits as tell it apart.
std::string ShortestFloatText(float value);

class TimeCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> counter;
    float startValue = 0.0F;
    float currTimeValue = 0.0F;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};
