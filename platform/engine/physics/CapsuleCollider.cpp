/*
 * Stores a capsule's measurements and copies them into a ColliderShape on request. Each setter
 * stores its value first and then calls ShapeChanged, even when the value is the same as before.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    // The fields not set here, such as size and mesh, keep their defaults.
    ColliderShape description;
    description.kind = ColliderShape::Kind::Capsule;
    description.center = center_;
    description.radius = radius_;
    description.height = height_;
    description.direction = direction_;
    return description;
}

void CapsuleCollider::Fields(FieldVisitor& visitor) {
    // Visits the base fields first; that call also runs ShapeChanged.
    Collider::Fields(visitor);
    visitor.Field("center", center_);
    visitor.Field("radius", radius_);
    visitor.Field("height", height_);
    visitor.Field("direction", direction_);
}

}  // namespace engine
