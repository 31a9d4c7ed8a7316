#pragma once

// The publisher's pages: its games in the Android store, its Facebook page and its privacy
// policy. The addresses are settings of the build.

#include "platform/engine/core/Behaviour.h"

class SocialMedia : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);

    void MoreGames();
    void Facebook();
    void PP();
};
