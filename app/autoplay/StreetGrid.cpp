/*
 * Divides a rectangle of ground into half-unit cells and keeps two byte layers over them, one for
 * what blocks the way and one for where the player would be noticed. CellAt turns positions into
 * cells and Centre turns them back, and both layers share the row-by-row numbering of Index. Solid
 * marks only add up, while the danger layer can be cleared, marked and widened again for a new
 * plan.
 */
#include "app/autoplay/StreetGrid.h"

#include <algorithm>
#include <cmath>

namespace autoplay {

namespace {

// Rounds up so that a partly covered strip still gets a cell: 10.2 units give 20.4, hence 21. The
// minimum of one keeps the upper bound of CellAt's clamp from dropping below zero.
int CellsFor(float length) {
    return std::max(1, static_cast<int>(std::ceil(length / StreetGrid::kCellSize)));
}

}  // namespace

StreetGrid::StreetGrid(const engine::Bounds& ground)
    : minX_(ground.min().x),
      minZ_(ground.min().z),
      width_(CellsFor(ground.size().x)),
      depth_(CellsFor(ground.size().z)),
      solid_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), 0),
      danger_(solid_.size(), 0) {
}

bool StreetGrid::Inside(Cell cell) const {
    return cell.x >= 0 && cell.z >= 0 && cell.x < width_ && cell.z < depth_;
}

Cell StreetGrid::CellAt(engine::Vector3 position) const {
    const int x = static_cast<int>(std::floor((position.x - minX_) / kCellSize));
    const int z = static_cast<int>(std::floor((position.z - minZ_) / kCellSize));
    return {std::clamp(x, 0, width_ - 1), std::clamp(z, 0, depth_ - 1)};
}

engine::Vector3 StreetGrid::Centre(Cell cell) const {
    return {minX_ + (static_cast<float>(cell.x) + 0.5F) * kCellSize, 0.0F,
            minZ_ + (static_cast<float>(cell.z) + 0.5F) * kCellSize};
}

void StreetGrid::MarkSolid(const engine::Bounds& footprint, float clearance) {
    const engine::Vector3 low = footprint.min() - engine::Vector3{clearance, 0.0F, clearance};
    const engine::Vector3 high = footprint.max() + engine::Vector3{clearance, 0.0F, clearance};
    const Cell from = CellAt(low);
    const Cell to = CellAt(high);
    for (int z = from.z; z <= to.z; ++z) {
        for (int x = from.x; x <= to.x; ++x) {
            // CellAt clamps to the border, so the range can hold cells the widened box barely
            // touches or misses. Testing the centre drops them: with minX_ 0, a box from 0.8 to
            // 2.2 spans cells 1 to 4, but only centres 1.25 and 1.75 lie inside.
            const engine::Vector3 centre = Centre({x, z});
            if (centre.x >= low.x && centre.x <= high.x && centre.z >= low.z &&
                centre.z <= high.z) {
                solid_[Index({x, z})] = 1;
            }
        }
    }
}

void StreetGrid::ClearDanger() {
    std::fill(danger_.begin(), danger_.end(), std::uint8_t{0});
}

void StreetGrid::WidenDanger(int cells) {
    for (int pass = 0; pass < cells; ++pass) {
        // Writing to a copy holds growth to one cell a pass. Two passes turn one cell into a
        // diamond that reaches (2,0) and (1,1) but not (2,1).
        std::vector<std::uint8_t> grown = danger_;
        for (int z = 0; z < depth_; ++z) {
            for (int x = 0; x < width_; ++x) {
                if (danger_[Index({x, z})] == 0) {
                    continue;
                }
                for (const Cell next :
                     {Cell{x + 1, z}, Cell{x - 1, z}, Cell{x, z + 1}, Cell{x, z - 1}}) {
                    if (Inside(next)) {
                        grown[Index(next)] = 1;
                    }
                }
            }
        }
        danger_ = std::move(grown);
    }
}

std::optional<Cell> StreetGrid::NearestFree(Cell cell, int reach, bool avoidDanger) const {
    const auto free = [&](Cell c) {
        return Inside(c) && !Solid(c) && !(avoidDanger && Dangerous(c));
    };
    for (int ring = 0; ring <= reach; ++ring) {
        std::optional<Cell> best;
        float bestDistance = 0.0F;
        for (int dz = -ring; dz <= ring; ++dz) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Skips the inside of the square, which smaller rings have already tried.
                if (std::max(std::abs(dx), std::abs(dz)) != ring) {
                    continue;
                }
                const Cell candidate{cell.x + dx, cell.z + dz};
                const auto distance = static_cast<float>(dx * dx + dz * dz);
                if (free(candidate) && (!best || distance < bestDistance)) {
                    best = candidate;
                    bestDistance = distance;
                }
            }
        }
        if (best) {
            return best;
        }
    }
    return std::nullopt;
}

}  // namespace autoplay
