#pragma once

// The main menu's buttons: the next level, the last scene of the build, and the publisher's
// pages.

#include "platform/engine/core/Behaviour.h"

class MainMenu : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void Play();
    void Ready();
    void Facebook();
    void PP();
    void MoreGames();
};
