/*
 * Builds planes and intersects them with rays; unit normals make plane offsets true distances.
 */
#include "platform/engine/math/Ray.h"

#include "platform/engine/math/Mathf.h"

namespace engine {

// distance_ reads normal_, so normal_ must stay declared first.
Plane::Plane(Vector3 normal, Vector3 pointOnPlane)
    : normal_(normal.normalized()), distance_(-Vector3::Dot(normal_, pointOnPlane)) {
}

Plane::Plane(Vector3 normal, float distance) : normal_(normal.normalized()), distance_(distance) {
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float approach = Vector3::Dot(ray.direction(), normal_);
    const float height = -GetDistanceToPoint(ray.origin());
    if (Mathf::Approximately(approach, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Height 5 over approach -1 would be behind: enter is -5.
    enter = height / approach;
    return enter > 0.0f;
}

}  // namespace engine
