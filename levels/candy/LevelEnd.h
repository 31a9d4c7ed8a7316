#pragma once

// The candy level's end screens: an interstitial when a screen first shows; the buttons play
// the same model again or move on to the next one.

#include "platform/engine/core/Behaviour.h"

class LevelEnd : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);
    void Start() override;

    void ShowAd();
    void NextModel();
    void RestartLevel();
};
