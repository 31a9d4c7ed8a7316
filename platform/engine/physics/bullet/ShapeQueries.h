#pragma once

// Exact tests against one built shape, in the shape's own frame (scale already applied, so
// distances there are world distances).

#include <optional>

#include "platform/engine/physics/bullet/BuiltShape.h"

namespace engine::physics {

struct LocalRayHit {
    btScalar distance = 0;
    btVector3 normal{0, 0, 0};
};

// Where a ray with a unit direction enters the shape within `reach`. A ray that starts inside
// finds nothing, as in the mobile engines; triangle meshes are hit from their front only.
bool RayShape(const BuiltShape& shape, const btVector3& origin, const btVector3& direction,
              btScalar reach, LocalRayHit& hit);

// Whether a sphere touches or lies inside the shape; empty for meshes, whose test is Bullet's.
std::optional<bool> SphereTouchesShape(const BuiltShape& shape, const btVector3& center,
                                       btScalar radius);

// The world-space box around the shape placed at `pose`.
void ShapeBounds(const BuiltShape& shape, const btTransform& pose, btVector3& min, btVector3& max);

}  // namespace engine::physics
