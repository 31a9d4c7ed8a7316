#pragma once

// The level a scene plays, as the screens around play see it. Each level kind's manager
// implements it, so the shell's screens (completed, pause, tap to play) never name a level kind.

#include "platform/engine/core/Engine.h"

class RunningLevel {
public:
    // The level in the loaded scenes, or null (the splash, the menu, a screen tried on its own).
    static RunningLevel* Find() {
        const engine::Engine* engine = engine::Engine::Current();
        return engine != nullptr ? engine->FindObjectOfType<RunningLevel>() : nullptr;
    }

    // The level's number among the build's regular levels, and how many there are.
    virtual int levelNumber() const = 0;
    virtual int levelCount() const = 0;
    // The completed screen has moved the player on to this number (it stores it itself); a
    // level that keeps its own copy of the number updates it.
    virtual void SetLevelNumber(int /*number*/) {}

    // The start screen's tap. Levels without a start screen start on their own.
    virtual void Play() {}
    // Stops game time and shows the level's pause screen; Resume gives play back.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    virtual ~RunningLevel() = default;
};
