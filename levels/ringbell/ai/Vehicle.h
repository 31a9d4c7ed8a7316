#pragma once

// The police car: drives straight to its stop while it may move, and catches the player it
// touches on the way.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class PoliceManager;

class Vehicle : public engine::Behaviour {
public:
    engine::Ref<PoliceManager> policeManager;
    engine::Ref<engine::Transform> target;
    float movementSpeed = 1.0F;
    bool canMove = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
