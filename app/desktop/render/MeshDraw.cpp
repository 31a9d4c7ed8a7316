/*
 * Orders draws by sorting pairs of depth and index, then copies the draws out in that order, so
 * the sort itself moves only small keys.
 */
#include "app/desktop/render/MeshDraw.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/engine/render/Mesh.h"

namespace desktop {

void SortBackToFront(std::vector<MeshDraw>& draws, const ViewMatrices& view) {
    std::vector<std::pair<float, std::size_t>> keys;
    keys.reserve(draws.size());
    for (std::size_t index = 0; index < draws.size(); ++index) {
        const MeshDraw& draw = draws[index];
        // Bounds are in the mesh's own space, so the centre goes to world space before its depth
        // is taken. Each draw needs a mesh.
        const engine::Vector3 centre =
            draw.localToWorld.MultiplyPoint3x4(draw.mesh->bounds().center);
        keys.emplace_back(view.DepthOf(centre), index);
    }
    // Depths 2, 5, 5 give the order 1, 2, 0.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<MeshDraw> sorted;
    sorted.reserve(draws.size());
    for (const auto& key : keys) {
        sorted.push_back(draws[key.second]);
    }
    draws = std::move(sorted);
}

}  // namespace desktop
