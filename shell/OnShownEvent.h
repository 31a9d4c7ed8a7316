#pragma once

// Connects an object's appearance to whatever the level data binds: the event fires each time
// the object is shown (for instance, an effect from a pool starts the timer that hides it).

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/BoundEvent.h"

class OnShownEvent : public engine::Behaviour {
public:
    engine::BoundEvent onShown;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
