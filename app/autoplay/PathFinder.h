#pragma once

// Shortest walks over the street's cells (A*, eight neighbours, no corner cutting past solid
// cells).

#include <vector>

#include "app/autoplay/StreetGrid.h"

namespace autoplay {

enum class Caution { IgnoreWatchers, AvoidWatchers };

// The cells from `start` (excluded) to `goal` (included); empty when there is no way, or when
// start is the goal. The start cell itself may be solid or watched: a player standing there
// can always walk out of it.
std::vector<Cell> FindPath(const StreetGrid& grid, Cell start, Cell goal, Caution caution);

// Walking distance, in cells, from `start` to every cell (negative where unreachable).
std::vector<float> WalkingDistances(const StreetGrid& grid, Cell start, Caution caution);

}  // namespace autoplay
