#pragma once

// The street's objectives: the bells to ring in order, then the exit (the last target).

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class FollowAI;

class LevelManager : public engine::Behaviour {
public:
    int bellObjective = 1;
    int currBellValue = 0;
    bool isObjectiveComplete = false;
    std::vector<engine::Ref<engine::Transform>> targets;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;

    void InitLevelManager();
    engine::Routine SetTarget(float delay);
    // What SetTarget does once its wait is over: show the current target and its message.
    void ShowCurrentTarget();
    void UpdateBellState();
    // Caught by a watcher that has no character (a security camera).
    void PlayerDetected();
    // Caught by or in front of a character, who then confronts the player.
    void PlayerDetected(FollowAI& _AI);
    void MoveAiToPosition(FollowAI& _AI);
};
