/*
 * Searches the street grid with a priority queue of cells, cheapest first. Finding a path adds an
 * estimate of the remaining way to each cell's cost and stops at the goal, while measuring
 * distances has no goal and runs until the queue is empty. Both use the same step rules, so they
 * agree on which cells can be reached under a given caution.
 */
#include "app/autoplay/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

namespace autoplay {

namespace {

constexpr float kDiagonal = 1.41421356F;

struct Step {
    int dx;
    int dz;
    float cost;
};

// Costs are in cell widths: 1 for a straight step, the square root of 2 for a diagonal one.
constexpr Step kSteps[] = {{1, 0, 1.0F},       {-1, 0, 1.0F},      {0, 1, 1.0F},
                           {0, -1, 1.0F},      {1, 1, kDiagonal},  {1, -1, kDiagonal},
                           {-1, 1, kDiagonal}, {-1, -1, kDiagonal}};

bool Walkable(const StreetGrid& grid, Cell cell, Caution caution) {
    // The bounds check comes first, so the other two are asked only about cells inside the grid.
    return grid.Inside(cell) && !grid.Solid(cell) &&
           !(caution == Caution::AvoidWatchers && grid.Dangerous(cell));
}

// Diagonal steps need both side cells open, so the body does not clip a wall's corner.
bool CanStep(const StreetGrid& grid, Cell from, const Step& step, Caution caution) {
    const Cell to{from.x + step.dx, from.z + step.dz};
    if (!Walkable(grid, to, caution)) {
        return false;
    }
    // From (2, 2) the step (1, 1) needs (3, 2) and (2, 3) open as well as (3, 3).
    return step.dx == 0 || step.dz == 0 ||
           (Walkable(grid, {from.x + step.dx, from.z}, caution) &&
            Walkable(grid, {from.x, from.z + step.dz}, caution));
}

// The cost on an empty grid: diagonals cover the shorter axis, straight steps the rest. For 5 by 2
// cells it is 5 + 0.414 * 2, about 5.83. It never exceeds the real cost, which is what lets the
// search stop when the goal comes off the queue.
float Estimate(Cell a, Cell b) {
    const auto dx = static_cast<float>(std::abs(a.x - b.x));
    const auto dz = static_cast<float>(std::abs(a.z - b.z));
    return std::max(dx, dz) + (kDiagonal - 1.0F) * std::min(dx, dz);
}

struct Open {
    float priority;
    std::size_t index;
    // With std::greater this puts the lowest priority on top of the queue.
    bool operator>(const Open& other) const { return priority > other.priority; }
};

// Undoes the grid's Index, and so relies on cells being numbered along x first: at width 10, index
// 23 is cell (3, 2).
Cell CellOf(const StreetGrid& grid, std::size_t index) {
    const auto width = static_cast<std::size_t>(grid.width());
    return {static_cast<int>(index % width), static_cast<int>(index / width)};
}

}  // namespace

std::vector<Cell> FindPath(const StreetGrid& grid, Cell start, Cell goal, Caution caution) {
    // The start is checked only for being inside the grid, so a walk may begin on a solid or
    // watched cell; the goal must be walkable.
    if (!grid.Inside(start) || !Walkable(grid, goal, caution) || start == goal) {
        return {};
    }
    const std::size_t cells =
        static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.depth());
    // A negative cost marks a cell not reached yet.
    std::vector<float> cost(cells, -1.0F);
    std::vector<std::size_t> cameFrom(cells, cells);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    cost[grid.Index(start)] = 0.0F;
    open.push({Estimate(start, goal), grid.Index(start)});
    while (!open.empty()) {
        const Open current = open.top();
        open.pop();
        const Cell cell = CellOf(grid, current.index);
        if (cell == goal) {
            std::vector<Cell> path;
            // Follows the links back from the goal and stops before adding the start, then turns
            // the list round into walking order.
            for (std::size_t at = current.index; at != grid.Index(start); at = cameFrom[at]) {
                path.push_back(CellOf(grid, at));
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        // A cell reached more cheaply later is queued again, and its old entry stays. Taking the
        // estimate off gives the cost at the time of queuing; if that is above the present cost,
        // the entry is outdated. The small margin absorbs float rounding.
        if (current.priority - Estimate(cell, goal) > cost[current.index] + 1e-4F) {
            continue;
        }
        for (const Step& step : kSteps) {
            if (!CanStep(grid, cell, step, caution)) {
                continue;
            }
            const Cell next{cell.x + step.dx, cell.z + step.dz};
            const std::size_t index = grid.Index(next);
            const float through = cost[current.index] + step.cost;
            if (cost[index] < 0.0F || through < cost[index]) {
                cost[index] = through;
                cameFrom[index] = current.index;
                open.push({through + Estimate(next, goal), index});
            }
        }
    }
    return {};
}

// The same search without an estimate, so an entry's priority is the distance itself. A start
// outside the grid leaves every cell negative.
std::vector<float> WalkingDistances(const StreetGrid& grid, Cell start, Caution caution) {
    const std::size_t cells =
        static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.depth());
    std::vector<float> cost(cells, -1.0F);
    if (!grid.Inside(start)) {
        return cost;
    }
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    cost[grid.Index(start)] = 0.0F;
    open.push({0.0F, grid.Index(start)});
    while (!open.empty()) {
        const Open current = open.top();
        open.pop();
        // Skips entries outdated by a shorter way found since.
        if (current.priority > cost[current.index] + 1e-4F) {
            continue;
        }
        const Cell cell = CellOf(grid, current.index);
        for (const Step& step : kSteps) {
            if (!CanStep(grid, cell, step, caution)) {
                continue;
            }
            const std::size_t index = grid.Index({cell.x + step.dx, cell.z + step.dz});
            const float through = current.priority + step.cost;
            if (cost[index] < 0.0F || through < cost[index]) {
                cost[index] = through;
                open.push({through, index});
            }
        }
    }
    return cost;
}

}  // namespace autoplay
