#pragma once

// The convex hull of a point cloud for a convex mesh collider: the exact faces as planes (for
// ray casts) and a Bullet hull whose points sit inside the faces by its collision margin, so
// that hull plus margin matches the mesh.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/bullet/BuiltShape.h"

namespace engine::physics {

// False (leaving `built` alone) when the points span no area at all.
bool BuildConvexHull(const std::vector<Vector3>& points, BuiltShape& built);

}  // namespace engine::physics
