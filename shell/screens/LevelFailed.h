#pragma once

// The level-failed screen: an interstitial when it first shows; its buttons play the level again
// or go back to the menu.

#include "platform/engine/core/Behaviour.h"

class LevelFailed : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);
    void Start() override;

    void Restart();
    void Home();
};
