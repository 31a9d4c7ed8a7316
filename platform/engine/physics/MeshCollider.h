#pragma once

// A collider shaped by a mesh. Convex: the convex hull of the mesh's vertices, which can be a
// trigger and can move with a Rigidbody. Not convex: the triangles themselves, for static solid
// scenery only; on a trigger or a Rigidbody the hull is used instead, with a warning.
// Changes to the mesh (its version) are picked up before the next physics step.

#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    Ref<Mesh> sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(Ref<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    ColliderShape shape() const override;
    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Mesh> sharedMesh_;
    bool convex_ = false;
};

}  // namespace engine
