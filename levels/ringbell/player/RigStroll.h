#pragma once

// Walks the trigger-driven rig from point to point and round again at a stroll, standing a
// while at each, and only while its controller lets it move: the state volumes on the way make
// it ring, stand and dance. Stopping where it stands idle, once it has turned to face the way
// the point faces, it waves. The menu's street uses it to show the player character idling.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class Controller;

class RigStroll : public engine::Behaviour {
public:
    engine::Ref<Controller> controller;
    std::vector<engine::Ref<engine::Transform>> points;
    // Metres per second on the ground.
    float speed = 1.3F;
    // Degrees per second.
    float turnSpeed = 240.0F;
    // Seconds standing at each point, turned the way the point faces.
    float pause = 2.0F;
    // The trigger of the wave on the controller's animator; empty: it never waves.
    std::string waveTrigger;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    void Wave(const Controller& rig);

    std::size_t next_ = 0;
    float standing_ = 0.0F;
    bool waved_ = false;
};
