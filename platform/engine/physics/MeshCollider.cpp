/*
 * Stores a mesh reference and a convex flag and describes them as a ColliderShape, with the flag
 * choosing between hull and triangles.
 */
#include "platform/engine/physics/MeshCollider.h"

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
    sharedMesh_ = mesh;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape description;
    description.kind =
        convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    description.mesh = sharedMesh_.get();
    // The version is read each time shape() is called, and is 0 when there is no mesh.
    description.meshVersion = description.mesh != nullptr ? description.mesh->version() : 0;
    return description;
}

void MeshCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor.Field("sharedMesh", sharedMesh_);
    visitor.Field("convex", convex_);
}

}  // namespace engine
