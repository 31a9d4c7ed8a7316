#pragma once

// One mesh to draw with one material's colours, and the order transparent ones go in.

#include <vector>

#include "app/desktop/render/ViewMatrices.h"
#include "platform/engine/math/Math.h"

namespace engine {
class Mesh;
}

namespace desktop {

struct MeshDraw {
    const engine::Mesh* mesh = nullptr;
    engine::Matrix4x4 localToWorld = engine::Matrix4x4::identity();
    engine::Color color = engine::Color::white();
    engine::Color emission = engine::Color::black();
};

// Farthest first, by the centre of each mesh's bounds, so blended surfaces cover what lies
// behind them; draws at the same depth keep their order.
void SortBackToFront(std::vector<MeshDraw>& draws, const ViewMatrices& view);

}  // namespace desktop
