/*
 * Answers containment, overlap and distance questions for axis-aligned boxes, and grows them. The
 * box is stored as centre and half size, so each method first derives the low and high corners and
 * then works axis by axis.
 */
#include "platform/engine/math/Bounds.h"

#include "platform/engine/math/Mathf.h"

namespace engine {

bool Bounds::Contains(Vector3 point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

// Rebuilds centre and extents from the merged corners: 0 to 2 on x, taking in 5, becomes centre
// 2.5 and extent 2.5.
void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

// Boxes meet only if their ranges meet on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 low = min();
    const Vector3 high = max();
    const Vector3 otherLow = other.min();
    const Vector3 otherHigh = other.max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y &&
           high.y >= otherLow.y && low.z <= otherHigh.z && high.z >= otherLow.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 low = min();
    const Vector3 high = max();
    return {Mathf::Clamp(point.x, low.x, high.x), Mathf::Clamp(point.y, low.y, high.y),
            Mathf::Clamp(point.z, low.z, high.z)};
}

// Zero for a point inside or on a face.
float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

}  // namespace engine
