#pragma once

// Between the engine's math types and Bullet's. Both libraries use the same formulas for
// quaternions and cross products, so values pass through unchanged in either handedness.

#include <LinearMath/btTransform.h>

#include <algorithm>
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

// Far beyond any level. Bullet's trees break on huge or infinite boxes, so nothing placed in
// the world ever lies or reaches beyond these, whatever data or game code asks for.
constexpr float kMaxCoordinate = 1.0e5F;
constexpr float kMaxShapeExtent = 1.0e4F;

inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsWithinWorld(Vector3 v) {
    return IsFinite(v) && std::abs(v.x) <= kMaxCoordinate && std::abs(v.y) <= kMaxCoordinate &&
           std::abs(v.z) <= kMaxCoordinate;
}

inline float WithinWorld(float value) {
    return std::isfinite(value) ? std::clamp(value, -kMaxCoordinate, kMaxCoordinate) : 0.0F;
}

inline btTransform Pose(Vector3 position, Quaternion rotation) {
    const bool finiteRotation = std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
                                std::isfinite(rotation.z) && std::isfinite(rotation.w);
    const btQuaternion turn = finiteRotation ? ToBullet(rotation) : btQuaternion::getIdentity();
    return btTransform(
        turn, btVector3(WithinWorld(position.x), WithinWorld(position.y), WithinWorld(position.z)));
}

// The transform's world position and rotation (its scale lives in the shapes).
inline btTransform PoseOf(const Transform& transform) {
    return Pose(transform.position(), transform.rotation());
}

}  // namespace engine::physics
