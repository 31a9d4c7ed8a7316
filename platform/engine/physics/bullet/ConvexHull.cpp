/*
 * Turns a point cloud into the data a convex collider needs, computing the hull up to twice. The
 * first, unshrunk pass gives the corners, the face planes and the volume; the second pulls the
 * faces inward to make room for the collision margin of the Bullet shape. Points in one plane skip
 * the second pass and get planes along their rim as well. The results reach `built` only at the
 * end.
 */
#include "platform/engine/physics/bullet/ConvexHull.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

namespace engine::physics {
namespace {

// Bullet's usual margin; hulls thinner than that shrink less (see btConvexHullComputer).
constexpr btScalar kMargin = 0.04F;
constexpr btScalar kShrinkClamp = 0.25F;
// Flat hulls get a thin skin so that contacts can find them.
constexpr btScalar kFlatMargin = 0.01F;

using Polygon = std::vector<btVector3>;

std::vector<Polygon> FacesOf(const btConvexHullComputer& hull) {
    std::vector<Polygon> faces;
    const auto limit = static_cast<std::size_t>(hull.vertices.size());
    for (int f = 0; f < hull.faces.size(); ++f) {
        Polygon face;
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        // Follows the edges round the face until the first comes back. The size limit ends the
        // walk if that never happens, as a face can't have more corners than the hull.
        do {
            face.push_back(hull.vertices[edge->getSourceVertex()]);
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && face.size() <= limit);
        faces.push_back(std::move(face));
    }
    return faces;
}

// Newell's method: robust for polygons with nearly collinear corners.
btVector3 NormalOf(const Polygon& face) {
    btVector3 normal(0, 0, 0);
    for (std::size_t i = 0; i < face.size(); ++i) {
        const btVector3& a = face[i];
        const btVector3& b = face[(i + 1) % face.size()];
        normal += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                            (a.x() - b.x()) * (a.y() + b.y()));
    }
    // The length is twice the polygon's area: the unit square (0,0), (1,0), (1,1), (0,1) at z = 0
    // sums to (0, 0, 2).
    return normal;
}

// A plane through `onPlane` facing away from `inside`.
btVector4 OutwardPlane(btVector3 normal, const btVector3& onPlane, const btVector3& inside) {
    normal.normalize();
    if (normal.dot(inside - onPlane) > 0) {
        normal = -normal;
    }
    return {normal.x(), normal.y(), normal.z(), normal.dot(onPlane)};
}

btVector3 CentroidOf(const btAlignedObjectArray<btVector3>& points) {
    btVector3 sum(0, 0, 0);
    for (int i = 0; i < points.size(); ++i) {
        sum += points[i];
    }
    return sum / static_cast<btScalar>(points.size());
}

// Splits each face into a fan of triangles from its first corner and adds up the tetrahedra they
// form with the centroid. The absolute value makes the winding irrelevant; a unit cube gives 12
// tetrahedra of 1/12 each.
btScalar VolumeOf(const std::vector<Polygon>& faces, const btVector3& centroid) {
    btScalar sixTimes = 0;
    for (const Polygon& face : faces) {
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            sixTimes += btFabs(
                (face[0] - centroid).dot((face[i] - centroid).cross(face[i + 1] - centroid)));
        }
    }
    return sixTimes / 6;
}

}  // namespace

// `points` must not be empty, since the address of the first is taken.
bool BuildConvexHull(const std::vector<Vector3>& points, BuiltShape& built) {
    constexpr int kStride = sizeof(Vector3);
    const int count = static_cast<int>(points.size());
    btConvexHullComputer exact;
    exact.compute(&points.front().x, kStride, count, 0, 0);
    const std::vector<Polygon> faces = FacesOf(exact);
    if (faces.empty()) {
        return false;
    }
    const btVector3 centroid = CentroidOf(exact.vertices);

    auto geometry = std::make_unique<HullGeometry>();
    for (int i = 0; i < exact.vertices.size(); ++i) {
        geometry->vertices.push_back(exact.vertices[i]);
    }
    for (const Polygon& face : faces) {
        const btVector3 normal = NormalOf(face);
        // A face with almost no area has no direction to normalize.
        if (normal.length2() > SIMD_EPSILON * SIMD_EPSILON) {
            geometry->planes.push_back(OutwardPlane(normal, face.front(), centroid));
        }
    }
    const btScalar volume = VolumeOf(faces, centroid);
    const bool flat = faces.size() <= 2;
    if (flat) {
        // Only the two sides of one polygon: close it with a plane along each edge.
        const Polygon& rim = faces.front();
        const btVector3 across = NormalOf(rim).normalized();
        // The two face planes alone would leave the polygon unbounded sideways. Edge cross normal
        // lies in the polygon's plane, and OutwardPlane settles its sign.
        for (std::size_t i = 0; i < rim.size(); ++i) {
            const btVector3 edge = rim[(i + 1) % rim.size()] - rim[i];
            if (edge.length2() > SIMD_EPSILON * SIMD_EPSILON) {
                geometry->planes.push_back(OutwardPlane(edge.cross(across), rim[i], centroid));
            }
        }
    }

    btConvexHullComputer inner;
    const btScalar shrunk =
        flat ? 0 : inner.compute(&points.front().x, kStride, count, kMargin, kShrinkClamp);
    // Without a shrink the exact points are used, and the thin margin lies outside them.
    const btConvexHullComputer& core = shrunk > 0 ? inner : exact;
    auto shape = std::make_unique<btConvexHullShape>(&core.vertices[0].x(), core.vertices.size(),
                                                     static_cast<int>(sizeof(btVector3)));
    shape->setMargin(shrunk > 0 ? shrunk : kFlatMargin);

    built.hull = std::move(geometry);
    built.shape = std::move(shape);
    built.volume = volume;
    return true;
}

}  // namespace engine::physics
