#pragma once

// Plays one street as a player would, through the joystick and the ring button: walks to the
// arrow's target, rings, hides out of every watcher's sight while the neighbours are out, waits
// for them to pass, and leaves by the exit. The careless style walks straight to each target
// and stands where it rang, so the neighbours catch it.

#include <optional>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StreetGrid.h"

class PlayerCharacter;

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace autoplay {

enum class AutoplayStyle { Careful, Careless };

class StreetPlayer {
public:
    explicit StreetPlayer(AutoplayStyle style) : style_(style) {}

    // Once a frame, before the engine's step, while the street is being played.
    void Tick(engine::Engine& engine, Finger& finger);

private:
    struct Goal {
        engine::Vector3 position;
        bool isBell = false;
    };

    // The target the arrow points at, while it shows.
    static std::optional<Goal> CurrentGoal();
    void Plan(engine::Engine& engine, const PlayerCharacter& player);
    void PlanCareful(engine::Engine& engine, Cell at);
    void MarkDanger(engine::Engine& engine, bool includeRoutes);
    std::optional<Cell> ChooseHidingPlace(Cell at) const;
    void Walk(engine::Engine& engine, Finger& finger, const PlayerCharacter& player);

    AutoplayStyle style_;
    std::optional<StreetGrid> grid_;
    std::vector<Cell> path_;
    std::optional<Goal> goal_;
    std::optional<Cell> hidingPlace_;
    double nextPlan_ = 0.0;
    double busyUntil_ = 0.0;
    // When the current goal was first shown: the bot's patience with walkers runs from there.
    std::optional<double> goalShownAt_;
};

}  // namespace autoplay
