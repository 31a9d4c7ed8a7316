/*
 * Stores a box's center and size, reports each setter's change through ShapeChanged, and hands the
 * measurements over as a ColliderShape.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape description;
    description.kind = ColliderShape::Kind::Box;
    description.center = center_;
    description.size = size_;
    return description;
}

void BoxCollider::Fields(FieldVisitor& visitor) {
    // The base call also runs ShapeChanged, so this override does not repeat it.
    Collider::Fields(visitor);
    visitor.Field("center", center_);
    visitor.Field("size", size_);
}

}  // namespace engine
