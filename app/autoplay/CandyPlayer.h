#pragma once

// Plays the candy level as a player would, through the screen: taps the start screen, then
// slides a finger along each row of the candy over the light pieces around the shape, lifting
// it before every dark piece of the shape, until no light piece is left. The careless style
// drags straight across the middle of the candy, through the shape.

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StartScreen.h"
#include "app/autoplay/StreetPlayer.h"
#include "platform/engine/math/Vector2.h"

namespace engine {
class Engine;
}

namespace autoplay {

class CandyPlayer {
public:
    explicit CandyPlayer(AutoplayStyle style)
        : style_(style), startScreen_("Canvas/Start Screen") {}

    // Once a frame, before the engine's step, while the candy is being carved.
    void Tick(engine::Engine& engine, Finger& finger);
    // The level's title, as its start screen showed it.
    const std::string& title() const { return startScreen_.title(); }

private:
    // The next stroke: screen points over pieces to cut, one after another, none over the shape.
    std::vector<engine::Vector2> PlanStroke(engine::Engine& engine) const;

    AutoplayStyle style_;
    StartScreen startScreen_;
    std::vector<engine::Vector2> stroke_;
    std::size_t step_ = 0;
};

}  // namespace autoplay
