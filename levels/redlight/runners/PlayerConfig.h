#pragma once

// The race's player: its floating number label, which a shot turns into "Eliminated".

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class TextMesh;
}

class PlayerConfig : public engine::Behaviour {
public:
    // May be absent: the player then gets no label when shot.
    engine::Ref<engine::TextMesh> nameTitle;

    void Fields(engine::FieldVisitor& v) override;
};
