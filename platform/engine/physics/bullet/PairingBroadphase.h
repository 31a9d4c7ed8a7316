#pragma once

// Bullet's tree broadphase for the objects that can pair. An object in no collision group with
// no mask (a kinematic Rigidbody with only trigger colliders, which are objects of their own)
// pairs with nothing, and queries look only at colliders: it keeps its box outside the trees, so
// a crowd of such bodies costs the pair search and the tree updates nothing.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine::physics {

class PairingBroadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    // The base class would read the box through its own proxy type.
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;

private:
    static bool OutsideTrees(const btBroadphaseProxy& proxy);
};

}  // namespace engine::physics
