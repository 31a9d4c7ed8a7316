/*
 * Answers in up to two stages. Two convex shapes go through GJK first, which either measures a gap
 * or reports an overlap outright. What that leaves open goes to the algorithm the dispatcher finds
 * for the two shape types, with DepthResult noting whether a reported contact has a depth of zero
 * or less. That algorithm is made and freed within the call, so no contact carries over to the
 * next one.
 */
#include "platform/engine/physics/bullet/ShapeContact.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::physics {
namespace {

class DepthResult final : public btManifoldResult {
public:
    using btManifoldResult::btManifoldResult;

    void addContactPoint(const btVector3& /*normalOnBInWorld*/, const btVector3& /*pointInWorld*/,
                         btScalar depth) override {
        // The flag latches, because one pair can report several contacts: a depth of -0.01 counts
        // even when 0.02 follows it.
        touching = touching || depth <= 0;
    }

    bool touching = false;
};

}  // namespace

ShapeContact::ShapeContact(btCollisionConfiguration& configuration) : dispatcher_(&configuration) {
}

bool ShapeContact::Touching(const btCollisionObject& objectA, const btCollisionShape& shapeA,
                            const btTransform& poseA, const btCollisionObject& objectB,
                            const btCollisionShape& shapeB, const btTransform& poseB) {
    if (shapeA.isConvex() && shapeB.isConvex()) {
        // Yes or no is all a trigger needs: the distance between the shapes' cores against
        // their margins, without working out how deep they overlap.
        const auto& a = static_cast<const btConvexShape&>(shapeA);
        const auto& b = static_cast<const btConvexShape&>(shapeB);
        btGjkEpaSolver2::sResults result;
        if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, poseB.getOrigin() - poseA.getOrigin(),
                                      result)) {
            // Cores 0.07 apart with margins of 0.04 each touch, since 0.07 <= 0.08.
            return result.distance <= a.getMargin() + b.getMargin();
        }
        if (result.status == btGjkEpaSolver2::sResults::Penetrating) {
            return true;
        }
    }
    const btCollisionObjectWrapper a(nullptr, &shapeA, &objectA, poseA, -1, -1);
    const btCollisionObjectWrapper b(nullptr, &shapeB, &objectB, poseB, -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher_.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (algorithm == nullptr) {
        return false;
    }
    DepthResult result(&a, &b);
    algorithm->processCollision(&a, &b, info_, &result);
    // The algorithm lives in memory owned by the dispatcher, so its destructor is run by hand
    // before that memory is handed back.
    algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm);
    return result.touching;
}

}  // namespace engine::physics
