#pragma once

// The doll: sings facing away on green and turns round to watch on red, starting to turn at the
// warning a moment before. It hears the light from the first time it is enabled until it is
// destroyed.

#include "gamekit/ComponentEvent.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Animator;
}

class Doll : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    void GreenLight();
    void RedLight();
    void SetTrigger(const char* trigger);

    ComponentEvent<>::ListenerId greenListener_ = 0;
    ComponentEvent<>::ListenerId redListener_ = 0;
    ComponentEvent<>::ListenerId warningListener_ = 0;
};
