#pragma once

// The volume a security camera watches: the player walking in or out while the street is being
// played switches the camera's sight on or off.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class CCTVCamera;

class CCTVTrigger : public engine::Behaviour {
public:
    engine::Ref<CCTVCamera> cam;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
