#pragma once

// Between the engine's math types and Bullet's. Both libraries use the same formulas for
// quaternions and cross products, so values pass through unchanged in either handedness.

#include <LinearMath/btTransform.h>

#include <cmath>

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace engine::physics {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform Pose(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// The transform's world position and rotation (its scale lives in the shapes).
inline btTransform PoseOf(const Transform& transform) {
    return Pose(transform.position(), transform.rotation());
}

inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine::physics
