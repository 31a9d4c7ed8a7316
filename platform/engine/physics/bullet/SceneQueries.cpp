/*
 * Finds the colliders that a ray hits or a sphere touches. Both searches walk the broadphase's box
 * trees with their own stacks to collect candidate bodies, then filter each body's pieces by layer
 * and trigger flag and test the shape itself. Creation order sorts overlaps and breaks ties
 * between ray hits, so the order doesn't depend on the tree layout. The stacks, the probe sphere
 * and the candidate list are members reused between calls, so one object can't run two queries at
 * once.
 */
#include "platform/engine/physics/bullet/SceneQueries.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/bullet/ShapeQueries.h"

namespace engine::physics {
namespace {

// Stands in for 1 / 0 so that slab tests on axis-parallel rays stay free of NaNs.
constexpr btScalar kHuge = 1e30F;

btScalar Reciprocal(btScalar value) {
    // With the origin exactly on a box face, 0 * infinity would be NaN, while 0 * 1e30 is 0.
    if (value == 0) {
        return kHuge;
    }
    return 1 / value;
}

// Where the ray enters the box, if it does so before `reach`.
bool RayEntersBox(const btDbvtVolume& box, const btVector3& origin, const btVector3& inverse,
                  btScalar reach, btScalar& enter) {
    // Starts at 0 so that boxes behind the origin miss and a ray starting inside enters at 0.
    // Along x from 0, a box from 2 to 3 gives near = 2 and far = 3, and a reach of 1 misses it.
    btScalar near = 0;
    btScalar far = reach;
    for (int axis = 0; axis < 3; ++axis) {
        btScalar a = (box.Mins()[axis] - origin[axis]) * inverse[axis];
        btScalar b = (box.Maxs()[axis] - origin[axis]) * inverse[axis];
        // A ray with a negative direction meets the max side of the slab first.
        if (a > b) {
            std::swap(a, b);
        }
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far) {
            return false;
        }
    }
    enter = near;
    return true;
}

// The layer is read from the object at query time, not from the record. The range check comes
// first because shifting a 32-bit value by 32 or more is undefined. Layer 3 passes a mask of 8, as
// 8 >> 3 is 1.
bool Passes(const ColliderRecord& piece, int layerMask, bool hitTriggers) {
    const int layer = piece.collider->gameObject().layer();
    const bool onMask =
        layer >= 0 && layer < 32 &&
        (static_cast<std::uint32_t>(layerMask) >> static_cast<unsigned>(layer) & 1U) != 0;
    return onMask && (hitTriggers || !piece.trigger);
}

bool HitPiece(const ColliderRecord& piece, const RayQuery& ray, btScalar reach, PieceHit& hit) {
    const btTransform pose = WorldPose(piece);
    const btVector3 origin = pose.invXform(ray.origin);
    // Vector times matrix applies the transposed basis, which for a rotation is its inverse.
    // Lengths are kept, so the local distance also holds along the world ray.
    const btVector3 direction = ray.direction * pose.getBasis();
    LocalRayHit local;
    if (!RayShape(piece.built, origin, direction, reach, local)) {
        return false;
    }
    hit.piece = &piece;
    hit.distance = local.distance;
    hit.point = ray.origin + ray.direction * local.distance;
    hit.normal = pose.getBasis() * local.normal;
    return true;
}

const BodyRecord& BodyOfLeaf(const btDbvtNode& leaf) {
    return BodyOf(*static_cast<const btCollisionObject*>(
        static_cast<const btBroadphaseProxy*>(leaf.data)->m_clientObject));
}

bool Before(const PieceHit& a, const PieceHit& b) {
    return a.distance != b.distance
               ? a.distance < b.distance
               : a.piece->collider->creationIndex() < b.piece->collider->creationIndex();
}

}  // namespace

SceneQueries::SceneQueries(const btDbvtBroadphase& broadphase, ShapeContact& contact)
    : broadphase_(broadphase), contact_(contact) {
    // The probe object keeps pointing at `probe_`, so SphereTouches only has to change the radius.
    probeObject_.setCollisionShape(&probe_);
}

template <class Visit>
void SceneQueries::TraverseRay(const RayQuery& ray, const btScalar& reach, Visit&& visit) {
    const btVector3 inverse(Reciprocal(ray.direction.x()), Reciprocal(ray.direction.y()),
                            Reciprocal(ray.direction.z()));
    // `reach` is a reference that the visitor may shorten, so a hit in one tree also prunes the
    // next.
    for (const btDbvt& tree : broadphase_.m_sets) {
        btScalar enter = 0;
        if (tree.m_root == nullptr ||
            !RayEntersBox(tree.m_root->volume, ray.origin, inverse, reach, enter)) {
            continue;
        }
        rayStack_.clear();
        rayStack_.emplace_back(tree.m_root, enter);
        while (!rayStack_.empty()) {
            // Copied out, since the pop destroys the entry.
            const auto [node, nodeEnter] = rayStack_.back();
            rayStack_.pop_back();
            // A hit found since this node was pushed may have cut the reach: after one at 5, a
            // node entered at 8 is skipped. An equal distance stays in, for the creation order to
            // decide.
            if (nodeEnter > reach) {
                continue;
            }
            if (node->isleaf()) {
                visit(BodyOfLeaf(*node));
                continue;
            }
            btScalar enter0 = 0;
            btScalar enter1 = 0;
            const bool hit0 =
                RayEntersBox(node->childs[0]->volume, ray.origin, inverse, reach, enter0);
            const bool hit1 =
                RayEntersBox(node->childs[1]->volume, ray.origin, inverse, reach, enter1);
            // The nearer child goes on top, so it is searched first.
            if (hit0 && hit1 && enter0 < enter1) {
                rayStack_.emplace_back(node->childs[1], enter1);
                rayStack_.emplace_back(node->childs[0], enter0);
            } else {
                if (hit0) {
                    rayStack_.emplace_back(node->childs[0], enter0);
                }
                if (hit1) {
                    rayStack_.emplace_back(node->childs[1], enter1);
                }
            }
        }
    }
}

bool SceneQueries::Closest(const RayQuery& ray, PieceHit& hit) {
    btScalar reach = ray.reach;
    bool found = false;
    TraverseRay(ray, reach, [&](const BodyRecord& body) {
        for (const ColliderRecord* piece : body.pieces) {
            PieceHit candidate;
            // `hit` holds no piece from this search until `found` is set, so Before must not read
            // it earlier.
            if (Passes(*piece, ray.layerMask, ray.hitTriggers) &&
                HitPiece(*piece, ray, reach, candidate) && (!found || Before(candidate, hit))) {
                hit = candidate;
                reach = candidate.distance;
                found = true;
            }
        }
    });
    return found;
}

void SceneQueries::All(const RayQuery& ray, std::vector<PieceHit>& hits) {
    // The reach stays fixed here, so no hit hides another.
    TraverseRay(ray, ray.reach, [&](const BodyRecord& body) {
        for (const ColliderRecord* piece : body.pieces) {
            PieceHit candidate;
            if (Passes(*piece, ray.layerMask, ray.hitTriggers) &&
                HitPiece(*piece, ray, ray.reach, candidate)) {
                hits.push_back(candidate);
            }
        }
    });
    std::ranges::sort(hits, Before);
}

bool SceneQueries::SphereTouches(const ColliderRecord& piece, const btVector3& center,
                                 btScalar radius) {
    const btTransform pose = WorldPose(piece);
    // When the exact test gives no answer, the probe sphere is tested against the Bullet shape
    // instead.
    if (const auto exact = SphereTouchesShape(piece.built, pose.invXform(center), radius)) {
        return *exact;
    }
    probe_.setUnscaledRadius(radius);
    return contact_.Touching(probeObject_, probe_, btTransform(btQuaternion::getIdentity(), center),
                             *piece.owner->object, *piece.built.shape, pose);
}

void SceneQueries::InBox(const btVector3& min, const btVector3& max,
                         std::vector<const BodyRecord*>& found) {
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    for (const btDbvt& tree : broadphase_.m_sets) {
        if (tree.m_root == nullptr) {
            continue;
        }
        boxStack_.assign(1, tree.m_root);
        while (!boxStack_.empty()) {
            const btDbvtNode* node = boxStack_.back();
            boxStack_.pop_back();
            if (!Intersect(node->volume, box)) {
                continue;
            }
            if (node->isinternal()) {
                boxStack_.push_back(node->childs[0]);
                boxStack_.push_back(node->childs[1]);
            } else {
                // Only boxes have been compared so far, so the body's shapes may still miss.
                found.push_back(&BodyOfLeaf(*node));
            }
        }
    }
}

void SceneQueries::Overlapping(const btVector3& center, btScalar radius, int layerMask,
                               bool hitTriggers, std::vector<const ColliderRecord*>& found) {
    const btVector3 reach(radius, radius, radius);
    // InBox only appends, so leftovers from the last call must go first.
    boxFound_.clear();
    InBox(center - reach, center + reach, boxFound_);
    for (const BodyRecord* body : boxFound_) {
        for (const ColliderRecord* piece : body->pieces) {
            if (Passes(*piece, layerMask, hitTriggers) && SphereTouches(*piece, center, radius)) {
                found.push_back(piece);
            }
        }
    }
    std::ranges::sort(found, [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->collider->creationIndex() < b->collider->creationIndex();
    });
}

}  // namespace engine::physics
