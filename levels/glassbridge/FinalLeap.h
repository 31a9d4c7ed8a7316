#pragma once

// The end of the bridge plays itself: once the player stands safely on the last row, the jump
// controls go away and the player leaps on to the landing by itself, on the side it stands.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class MoveAiOnGlass;

class FinalLeap : public engine::Behaviour {
public:
    engine::Ref<MoveAiOnGlass> player;
    engine::Ref<engine::GameObject> controls;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    bool leapt_ = false;
};
