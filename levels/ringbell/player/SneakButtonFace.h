#pragma once

// The sneak button shows whether the player sneaks: `onFace` while sneaking, `offFace` while
// walking freely, whatever switched it (the button, a key, a level's start).

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class PlayerCharacter;

class SneakButtonFace : public engine::Behaviour {
public:
    engine::Ref<PlayerCharacter> player;
    engine::Ref<engine::GameObject> onFace;
    engine::Ref<engine::GameObject> offFace;

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};
