#pragma once

// Losing the window's focus (the app going to the background) pauses the level in play, as its
// pause button would: the pause popup opens and game time stops. Coming back leaves the popup up
// for the player to resume. Placed in level scenes only, so the menu never pauses.

#include "platform/engine/core/Behaviour.h"

class PauseOnFocusLoss : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override;
};
