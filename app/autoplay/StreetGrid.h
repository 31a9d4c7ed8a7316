#pragma once

// The bot's map of a street: the ground cut into square cells, the ones a player cannot stand
// in (walls, posts, cars) marked solid, and a second layer of cells where a watcher would see
// the player. Planning works on cells; steering on their centres.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"

namespace autoplay {

struct Cell {
    int x = 0;
    int z = 0;
    friend bool operator==(Cell, Cell) = default;
};

class StreetGrid {
public:
    static constexpr float kCellSize = 0.5F;

    // Covers the ground's footprint.
    explicit StreetGrid(const engine::Bounds& ground);

    bool Inside(Cell cell) const;
    Cell CellAt(engine::Vector3 position) const;
    engine::Vector3 Centre(Cell cell) const;
    int width() const { return width_; }
    int depth() const { return depth_; }

    // A footprint, widened by `clearance` so that a body of that radius keeps off it.
    void MarkSolid(const engine::Bounds& footprint, float clearance);
    bool Solid(Cell cell) const { return Inside(cell) && solid_[Index(cell)] != 0; }

    void ClearDanger();
    void MarkDanger(Cell cell) { danger_[Index(cell)] = 1; }
    bool Dangerous(Cell cell) const { return Inside(cell) && danger_[Index(cell)] != 0; }
    // Grows the danger by `cells` in every direction, so plans keep a margin from it.
    void WidenDanger(int cells);

    // The nearest cell to `cell` that is neither solid nor (if asked) dangerous, searching
    // rings out to `reach` cells.
    std::optional<Cell> NearestFree(Cell cell, int reach, bool avoidDanger) const;

    std::size_t Index(Cell cell) const {
        return static_cast<std::size_t>(cell.z) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(cell.x);
    }

private:
    float minX_ = 0.0F;
    float minZ_ = 0.0F;
    int width_ = 0;
    int depth_ = 0;
    std::vector<std::uint8_t> solid_;
    std::vector<std::uint8_t> danger_;
};

}  // namespace autoplay
