#pragma once

// Plays the red-light race as a player would, through the screen: taps to start, holds the
// joystick forward while the light is green and lets go a moment before the doll's song ends
// (a player knows the song, and hears it quicken), and waits on red. The careless style keeps
// running through red and is shot.

#include <optional>
#include <string>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StartScreen.h"
#include "app/autoplay/StreetPlayer.h"

namespace engine {
class Engine;
}

namespace autoplay {

class RacePlayer {
public:
    explicit RacePlayer(AutoplayStyle style)
        : style_(style), startOverlay_("Canvas/Tap To Start") {}

    // Once a frame, before the engine's step, while the race is being played.
    void Tick(engine::Engine& engine, Finger& finger);
    // The level's title, as its start overlay showed it.
    const std::string& title() const { return startOverlay_.title(); }

private:
    // Seconds of song left in the green phase that began at `greenSince_`.
    double SongLeft(engine::Engine& engine) const;

    AutoplayStyle style_;
    StartScreen startOverlay_;
    // When the start overlay was first seen gone.
    std::optional<double> startedAt_;
    bool wasGreen_ = false;
    double greenSince_ = 0.0;
};

}  // namespace autoplay
