/*
 * Splits proxies by their filter: those with a zero group and a zero mask are plain heap objects
 * handled here, and the others go to the base class and its trees. Creating, moving and destroying
 * a proxy must take the same branch, so its filter fields may not switch between both zero and
 * anything else while it lives.
 */
#include "platform/engine/physics/bullet/PairingBroadphase.h"

namespace engine::physics {

bool PairingBroadphase::OutsideTrees(const btBroadphaseProxy& proxy) {
    return proxy.m_collisionFilterGroup == 0 && proxy.m_collisionFilterMask == 0;
}

btBroadphaseProxy* PairingBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    if (collisionFilterGroup != 0 || collisionFilterMask != 0) {
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    }
    // Owned by this class from here until destroyProxy deletes it.
    return new btBroadphaseProxy(aabbMin, aabbMax, userPtr, 0, 0);
}

void PairingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (OutsideTrees(*proxy)) {
        delete proxy;
        return;
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void PairingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    if (OutsideTrees(*proxy)) {
        // There is no tree leaf to move, so storing the box is the whole update.
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        return;
    }
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void PairingBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                                btVector3& aabbMax) const {
    // Both kinds of proxy keep their box in these base fields.
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

}  // namespace engine::physics
