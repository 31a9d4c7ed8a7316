#pragma once

// The tap-to-start overlay: the first tap anywhere starts the race and takes the overlay away.

#include "platform/engine/core/Behaviour.h"

class GuideRedLight : public engine::Behaviour {
public:
    void Update() override;
};
