#pragma once

// The splash screen of the first scene: once started (the consent popup enables it), it moves
// on to the main menu 2 s later.

#include "platform/engine/core/Behaviour.h"

class Splash : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine ShowThenMenu();
};
