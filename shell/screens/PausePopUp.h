#pragma once

// The street's pause popup: pausing stops game time; resuming restores it and play.

#include "platform/engine/core/Behaviour.h"

class PausePopUp : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void PauseButton();
    void Resume();
    void Restart();
    void Home();
};
