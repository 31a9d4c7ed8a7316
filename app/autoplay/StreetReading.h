#pragma once

// What the bot reads off a street to plan, as a player reads the screen: the ground and what
// stands on it, and where each watcher looks now (view cones, radar lights, camera areas, a
// walker's reach, the police car's road) or will look soon (the cones along a walker's
// remaining route).

#include <optional>
#include <vector>

#include "app/autoplay/StreetGrid.h"

namespace engine {
class Engine;
}

namespace autoplay {

// A wedge of the ground that a watcher's eye covers. Obstacles in `obstacleMask` hide what is
// behind them.
struct Sightline {
    engine::Vector3 eye;
    engine::Vector3 facing;
    float reach = 0.0F;
    float halfAngle = 180.0F;
    int obstacleMask = 0;
};

// Null when the street has no ground to walk on.
std::optional<StreetGrid> MapStreet(const engine::Engine& engine, float bodyRadius);

std::vector<Sightline> WatchingNow(const engine::Engine& engine);
std::vector<Sightline> WatchingSoon(const engine::Engine& engine);
// Camera-watched ground, as boxes.
std::vector<engine::Bounds> WatchedAreas(const engine::Engine& engine);

void MarkSeen(StreetGrid& grid, const Sightline& sightline);
void MarkWatched(StreetGrid& grid, const engine::Bounds& area, float margin);

}  // namespace autoplay
