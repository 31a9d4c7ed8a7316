/*
 * Solves rays, sphere overlaps and bounds for a single shape. RayShape and SphereTouchesShape
 * switch on the shape's kind: boxes and hulls clip the ray against slabs or planes, spheres and
 * capsules solve quadratics, and triangle meshes go to Bullet's ray cast. The ray helpers fill in
 * the hit only when they return true, and their distances count along the direction, which is why
 * it has to be of unit length. ShapeBounds alone takes a pose and answers in world coordinates.
 */
#include "platform/engine/physics/bullet/ShapeQueries.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

constexpr btScalar kInfinity = std::numeric_limits<btScalar>::infinity();
// Triangle ray casts need an end point; further than anything in a level.
constexpr btScalar kLongestMeshRay = 1e6F;

// Slab test: each axis gives the stretch of the ray between its two faces, and the stretch common
// to all three lies inside the box. With half extents of 1, origin (-3, 0, 0) and direction (1, 0,
// 0), x gives near 2 and far 4, so the hit is at 2 with normal (-1, 0, 0).
bool RayBox(const btVector3& half, const btVector3& origin, const btVector3& direction,
            btScalar reach, LocalRayHit& hit) {
    btScalar enter = -kInfinity;
    btScalar leave = reach;
    int enterAxis = -1;
    btScalar enterSide = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = origin[axis];
        const btScalar d = direction[axis];
        // A ray parallel to the faces is between them for its whole length or not at all, and
        // dividing by d would give infinities or NaN.
        if (d == 0) {
            if (o < -half[axis] || o > half[axis]) {
                return false;
            }
            continue;
        }
        btScalar near = (-half[axis] - o) / d;
        btScalar far = (half[axis] - o) / d;
        btScalar side = -1;
        // Going in the negative direction the ray meets the positive face first, so the ends swap
        // and the normal points to +1.
        if (near > far) {
            std::swap(near, far);
            side = 1;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSide = side;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    // A negative entry means the ray starts inside the box or has already passed it. A zero
    // direction leaves enterAxis at -1, which must not become an index below.
    if (enterAxis < 0 || enter < 0) {
        return false;
    }
    hit.distance = enter;
    hit.normal.setZero();
    hit.normal[enterAxis] = enterSide;
    return true;
}

// Entry of a ray into a sphere at `center`; false when it starts inside or misses.
bool RaySphere(const btVector3& center, btScalar radius, const btVector3& origin,
               const btVector3& direction, btScalar& distance) {
    // Solves |offset + t * direction| = radius, where a unit direction makes the leading factor 1.
    // From (0, 0, -5) along +z with radius 2, b is -5, c is 21 and the discriminant 4, so the
    // distance is 5 - 2 = 3.
    const btVector3 offset = origin - center;
    const btScalar c = offset.length2() - radius * radius;
    const btScalar b = offset.dot(direction);
    // The origin is inside the sphere or the ray heads away from it. Past this check b <= 0 and c
    // > 0, so the smaller root cannot be negative.
    if (c <= 0 || b > 0) {
        return false;
    }
    const btScalar discriminant = b * b - c;
    if (discriminant < 0) {
        return false;
    }
    distance = -b - std::sqrt(discriminant);
    return true;
}

btScalar DistanceToSegment2(const btVector3& point, int axis, btScalar halfHeight) {
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::clamp(point[axis], -halfHeight, halfHeight);
    return (point - nearest).length2();
}

bool RayCapsule(const BuiltShape& shape, const btVector3& origin, const btVector3& direction,
                btScalar reach, LocalRayHit& hit) {
    const int axis = shape.axis;
    const btScalar radius = shape.radius;
    const btScalar halfHeight = shape.halfHeight;
    // Tested for the capsule as a whole: a start inside the cylinder part can be outside both cap
    // spheres and would otherwise hit one of them from within.
    if (DistanceToSegment2(origin, axis, halfHeight) <= radius * radius) {
        return false;
    }
    btScalar best = kInfinity;
    btVector3 normal(0, 0, 0);
    // The side: an infinite cylinder, kept where it lies between the caps.
    btVector3 flatOrigin = origin;
    btVector3 flatDirection = direction;
    flatOrigin[axis] = 0;
    flatDirection[axis] = 0;
    // Without its axis part the direction is no longer of unit length, so a stays in the
    // quadratic. It is zero for a ray along the axis, which can meet only the caps.
    const btScalar a = flatDirection.length2();
    if (a > 0) {
        const btScalar b = flatOrigin.dot(flatDirection);
        const btScalar c = flatOrigin.length2() - radius * radius;
        const btScalar discriminant = b * b - a * c;
        if (discriminant >= 0) {
            const btScalar t = (-b - std::sqrt(discriminant)) / a;
            const btScalar along = origin[axis] + direction[axis] * t;
            if (t >= 0 && std::abs(along) <= halfHeight) {
                best = t;
                normal = (flatOrigin + flatDirection * t) / radius;
            }
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 center(0, 0, 0);
        center[axis] = end;
        btScalar t = 0;
        // The capsule is the union of the cylinder and both spheres, so from outside the smallest
        // entry is the true one, and the inner halves of the spheres need no check.
        if (RaySphere(center, radius, origin, direction, t) && t < best) {
            best = t;
            normal = (origin + direction * t - center) / radius;
        }
    }
    if (best > reach) {
        return false;
    }
    hit.distance = best;
    hit.normal = normal;
    return true;
}

// Clips like RayBox, but against the hull's planes, where n.dot(p) equals w on a face and is
// larger outside. Planes the ray runs into can only raise enter, planes it leaves through can only
// lower leave, and a hit needs a stretch to remain between them.
bool RayHull(const HullGeometry& hull, const btVector3& origin, const btVector3& direction,
             btScalar reach, LocalRayHit& hit) {
    btScalar enter = -kInfinity;
    btScalar leave = reach;
    btVector3 normal(0, 0, 0);
    for (const btVector4& plane : hull.planes) {
        const btVector3 n(plane.x(), plane.y(), plane.z());
        const btScalar outside = n.dot(origin) - plane.w();
        const btScalar approach = n.dot(direction);
        if (approach == 0) {
            if (outside > 0) {
                return false;
            }
            continue;
        }
        const btScalar t = -outside / approach;
        if (approach < 0) {
            if (t > enter) {
                enter = t;
                normal = n;
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return false;
        }
    }
    if (enter < 0) {
        return false;
    }
    hit.distance = enter;
    hit.normal = normal;
    return true;
}

class NearestTriangle final : public btTriangleRaycastCallback {
public:
    NearestTriangle(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int /*partId*/,
                       int /*triangleIndex*/) override {
        normal = hitNormalLocal;
        found = true;
        // The base class takes the returned fraction as its new limit, so later triangles are
        // reported only when nearer and the last one stored is the nearest.
        return hitFraction;
    }

    btVector3 normal{0, 0, 0};
    bool found = false;
};

bool RayTriangles(const BuiltShape& shape, const btVector3& origin, const btVector3& direction,
                  btScalar reach, LocalRayHit& hit) {
    // An infinite reach has to be cut here, or neither the end point nor the distance worked out
    // from the fraction would be finite.
    const btScalar length = std::min(reach, kLongestMeshRay);
    const btVector3 end = origin + direction * length;
    NearestTriangle nearest(origin, end);
    static_cast<btBvhTriangleMeshShape&>(*shape.shape).performRaycast(&nearest, origin, end);
    if (!nearest.found) {
        return false;
    }
    hit.distance = nearest.m_hitFraction * length;
    hit.normal = nearest.normal;
    return true;
}

}  // namespace

bool RayShape(const BuiltShape& shape, const btVector3& origin, const btVector3& direction,
              btScalar reach, LocalRayHit& hit) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return RayBox(shape.halfExtents, origin, direction, reach, hit);
        case ColliderShape::Kind::Sphere: {
            btScalar t = 0;
            if (!RaySphere({0, 0, 0}, shape.radius, origin, direction, t) || t > reach) {
                return false;
            }
            hit.distance = t;
            hit.normal = (origin + direction * t).normalized();
            return true;
        }
        case ColliderShape::Kind::Capsule:
            return RayCapsule(shape, origin, direction, reach, hit);
        case ColliderShape::Kind::ConvexMesh:
            return RayHull(*shape.hull, origin, direction, reach, hit);
        case ColliderShape::Kind::TriangleMesh:
            return RayTriangles(shape, origin, direction, reach, hit);
    }
    return false;
}

std::optional<bool> SphereTouchesShape(const BuiltShape& shape, const btVector3& center,
                                       btScalar radius) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // A center inside the box is its own nearest point, which gives a distance of 0 and so
            // a touch.
            const btVector3& half = shape.halfExtents;
            const btVector3 nearest(std::clamp(center.x(), -half.x(), half.x()),
                                    std::clamp(center.y(), -half.y(), half.y()),
                                    std::clamp(center.z(), -half.z(), half.z()));
            return (center - nearest).length2() <= radius * radius;
        }
        case ColliderShape::Kind::Sphere: {
            const btScalar reach = shape.radius + radius;
            return center.length2() <= reach * reach;
        }
        case ColliderShape::Kind::Capsule: {
            const btScalar reach = shape.radius + radius;
            return DistanceToSegment2(center, shape.axis, shape.halfHeight) <= reach * reach;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh:
            return std::nullopt;
    }
    return std::nullopt;
}

// Boxes, spheres and capsules are symmetric about their own origin, so a half extent around the
// pose's origin is enough. Meshes need not be, so min and max grow point by point.
void ShapeBounds(const BuiltShape& shape, const btTransform& pose, btVector3& min, btVector3& max) {
    const btMatrix3x3& basis = pose.getBasis();
    btVector3 extent(0, 0, 0);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // Absolute entries add up the furthest reach along each world axis: half extents (1,
            // 2, 1) turned a quarter about z give (2, 1, 1).
            extent = basis.absolute() * shape.halfExtents;
            break;
        case ColliderShape::Kind::Sphere:
            extent.setValue(shape.radius, shape.radius, shape.radius);
            break;
        case ColliderShape::Kind::Capsule:
            extent = basis.getColumn(shape.axis).absolute() * shape.halfHeight +
                     btVector3(shape.radius, shape.radius, shape.radius);
            break;
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            min.setValue(kInfinity, kInfinity, kInfinity);
            max.setValue(-kInfinity, -kInfinity, -kInfinity);
            const auto grow = [&](const btVector3& local) {
                const btVector3 point = pose(local);
                min.setMin(point);
                max.setMax(point);
            };
            if (shape.hull != nullptr) {
                std::ranges::for_each(shape.hull->vertices, grow);
            } else {
                const std::vector<btScalar>& xyz = shape.triangles->coordinates;
                for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
                    grow(btVector3(xyz[i], xyz[i + 1], xyz[i + 2]));
                }
            }
            return;
        }
    }
    min = pose.getOrigin() - extent;
    max = pose.getOrigin() + extent;
}

}  // namespace engine::physics
