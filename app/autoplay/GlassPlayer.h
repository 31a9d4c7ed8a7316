#pragma once

// Plays the glass bridge as a player would, through the screen: taps the start screen, watches
// the hint and remembers, row by row, the panel that lit up green, then presses the jump button
// of that side for each row in turn. The careless style jumps left every time without watching.

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StartScreen.h"
#include "app/autoplay/StreetPlayer.h"

class GlassBrdgeHandler;
class MoveAiOnGlass;

namespace engine {
class Engine;
}

namespace autoplay {

class GlassPlayer {
public:
    explicit GlassPlayer(AutoplayStyle style)
        : style_(style), startScreen_("Canvas/Start Screen") {}

    // Once a frame, before the engine's step, while the level is being played.
    void Tick(engine::Engine& engine, Finger& finger);
    // The level's title, as its start screen showed it.
    const std::string& title() const { return startScreen_.title(); }

private:
    void Watch(const GlassBrdgeHandler& bridge);
    // The row ahead of the player, or none when only the landing is left.
    static std::optional<int> RowAhead(const GlassBrdgeHandler& bridge,
                                       const MoveAiOnGlass& player);

    AutoplayStyle style_;
    StartScreen startScreen_;
    std::vector<std::optional<int>> safePanels_;
    double nextPress_ = 0.0;
};

}  // namespace autoplay
