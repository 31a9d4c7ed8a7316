#pragma once

// The volume in front of a bell's door: the player stepping in or out tells the bell.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class BellRing;

class BellTrigger : public engine::Behaviour {
public:
    engine::Ref<BellRing> bellRing;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
