#pragma once

// Whether two posed shapes touch (distance <= 0; near misses do not count). Convex pairs go by
// GJK; the rest, and pairs GJK cannot settle, by Bullet's collision algorithms with a
// dispatcher of its own that tests every pair, sleeping or not.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::physics {

class ShapeContact {
public:
    explicit ShapeContact(btCollisionConfiguration& configuration);

    bool Touching(const btCollisionObject& objectA, const btCollisionShape& shapeA,
                  const btTransform& poseA, const btCollisionObject& objectB,
                  const btCollisionShape& shapeB, const btTransform& poseB);

private:
    class EveryPair final : public btCollisionDispatcher {
    public:
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* /*a*/,
                            const btCollisionObject* /*b*/) override {
            return true;
        }
    };

    EveryPair dispatcher_;
    btDispatcherInfo info_;
};

}  // namespace engine::physics
