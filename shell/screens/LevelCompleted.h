#pragma once

// The level-completed screen: an interstitial when it first shows; its buttons advance the
// level number and load the next, the same or the menu scene.

#include "platform/engine/core/Behaviour.h"

class LevelCompleted : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);
    void Start() override;

    void SetLevelCompelete();
    void Restart();
    void Home();
    void NextLevel();
};
