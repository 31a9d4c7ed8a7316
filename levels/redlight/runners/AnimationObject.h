#pragma once

// A short-lived effect that hides itself: at once (an animation event at the end of the effect)
// or five seconds later.

#include "platform/engine/core/Behaviour.h"

class AnimationObject : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void DisableObject();
    void DisableWithDelay();

private:
    engine::Routine DisableAfterDelay();
};
