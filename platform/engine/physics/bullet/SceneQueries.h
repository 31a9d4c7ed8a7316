#pragma once

// Ray casts and sphere overlaps over the broadphase's two trees (moving and resting objects),
// with the exact shape tests of ShapeQueries. Closest-hit casts visit nearer boxes first and
// skip everything beyond the best hit so far.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <utility>
#include <vector>

#include "platform/engine/physics/bullet/Records.h"
#include "platform/engine/physics/bullet/ShapeContact.h"

namespace engine::physics {

struct RayQuery {
    btVector3 origin{0, 0, 0};
    // Of unit length.
    btVector3 direction{0, 0, 1};
    btScalar reach = 0;
    int layerMask = -1;
    bool hitTriggers = true;
};

struct PieceHit {
    const ColliderRecord* piece = nullptr;
    btScalar distance = 0;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

class SceneQueries {
public:
    SceneQueries(const btDbvtBroadphase& broadphase, ShapeContact& contact);

    bool Closest(const RayQuery& ray, PieceHit& hit);
    // One hit per collider, in no particular order.
    void All(const RayQuery& ray, std::vector<PieceHit>& hits);
    // Colliders touching the sphere, each once, in creation order.
    void Overlapping(const btVector3& center, btScalar radius, int layerMask, bool hitTriggers,
                     std::vector<const ColliderRecord*>& found);
    // Every object whose broadphase box meets the given box.
    void InBox(const btVector3& min, const btVector3& max, std::vector<const BodyRecord*>& found);

private:
    template <class Visit>
    void TraverseRay(const RayQuery& ray, const btScalar& reach, Visit&& visit);
    bool SphereTouches(const ColliderRecord& piece, const btVector3& center, btScalar radius);

    const btDbvtBroadphase& broadphase_;
    ShapeContact& contact_;
    std::vector<std::pair<const btDbvtNode*, btScalar>> rayStack_;
    std::vector<const btDbvtNode*> boxStack_;
    std::vector<const BodyRecord*> boxFound_;
    btSphereShape probe_{1};
    btCollisionObject probeObject_;
};

}  // namespace engine::physics
