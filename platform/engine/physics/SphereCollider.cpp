/*
 * Stores centre and radius as given and calls ShapeChanged after each change; the sign of the
 * radius and the object's scale are dealt with later, in BuildShape.
 */
#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// Describes the sphere before scaling, in the object's own space.
ColliderShape SphereCollider::shape() const {
    ColliderShape description;
    description.kind = ColliderShape::Kind::Sphere;
    description.center = center_;
    description.radius = radius_;
    return description;
}

void SphereCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("center", center_);
    visitor.Field("radius", radius_);
}

}  // namespace engine
