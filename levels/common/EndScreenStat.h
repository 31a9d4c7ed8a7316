#pragma once

// A line of an end screen that tells how the level went: when the screen is shown, `label`
// reads `prefix` followed by what `source` (a HUD text: the bell count, the time left, the rows
// crossed) says at that moment.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

class EndScreenStat : public engine::Behaviour {
public:
    engine::Ref<engine::Text> source;
    engine::Ref<engine::Text> label;
    std::string prefix;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
