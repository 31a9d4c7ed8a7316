#pragma once

// The rig's trigger relay: reports each state volume the rig walks into to its controller.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class Controller;

class Player : public engine::Behaviour {
public:
    engine::Ref<Controller> controller;
    // The last state volume entered; the rig takes its place when it rings.
    engine::Ref<engine::Transform> trigger_;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
