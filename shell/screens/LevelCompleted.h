#pragma once

// The level-completed screen: an interstitial when it first shows; its buttons advance the
// level number and load the next, the same or the menu scene.

#include "platform/engine/core/Behaviour.h"

class LevelCompleted : public engine::Behaviour {
public:
    static void Operations(engine::OperationTable& table);
    void Start() override;

    void SetLevelCompelete();
    // What SetLevelCompelete does, for the other screens that end a won level (the reward
    // screen): the level number moves on over the build's regular levels and is stored.
    static void AdvanceLevelNumber(engine::Engine& engine);
    void Restart();
    void Home();
    void NextLevel();
};
