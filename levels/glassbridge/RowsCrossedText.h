#pragma once

// The HUD's count of the bridge: "Row n/N", the row the player stands on out of all of them.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

class RowsCrossedText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};
