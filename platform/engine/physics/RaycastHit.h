#pragma once

// What a ray cast found: the point on the collider's surface, the surface normal there, the
// distance from the ray's origin, the collider, its Rigidbody (null for static colliders) and
// the transform of the Rigidbody's object, or of the collider's own object when it has none.

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0F;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
};

}  // namespace engine
