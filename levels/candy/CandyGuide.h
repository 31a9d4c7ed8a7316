#pragma once

// The tap-to-start control of the candy level: the tap starts play.

#include "platform/engine/core/Behaviour.h"

class CandyGuide : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void TaptoStart();
};
