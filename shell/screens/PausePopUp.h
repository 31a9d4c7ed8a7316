#pragma once

// A level's pause popup: pausing opens it and stops the level (and game time); resuming gives
// play back where it was; Restart and Home leave through the loading overlay.

#include "platform/engine/core/Behaviour.h"

class PausePopUp : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void PauseButton();
    void Resume();
    void Restart();
    void Home();
};
