#pragma once

// The ring button's relay: it rings the bell the player last stepped up to.

#include "platform/engine/core/Behaviour.h"

class CanvasHandler : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void RingBellButtonPressed();
};
