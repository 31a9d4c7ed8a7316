#pragma once

// A level's tap-to-play screen: a tap starts the level and takes the screen away.

#include "platform/engine/core/Behaviour.h"

class GameStartScreen : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void TapToPlay();
};
