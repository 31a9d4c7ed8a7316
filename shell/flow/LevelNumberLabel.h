#pragma once

// Writes the level the menu's Ready button will play on its label ("Level 3"), so the player
// knows where they are before they press it.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

class LevelNumberLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    // Put before the number.
    std::string prefix = "Level ";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};
