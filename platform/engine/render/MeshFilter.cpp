/*
 * Settles which mesh a filter shows: a given reference, a named primitive looked up when the
 * fields are visited, or the filter's own copy, made when mesh() is called.
 */
#include "platform/engine/render/MeshFilter.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/PrimitiveMeshes.h"

namespace engine {

Mesh& MeshFilter::mesh() {
    Mesh* shared = sharedMesh.get();
    // Also true when sharedMesh was pointed at another mesh since the last call: that one is
    // copied anew and the previous own mesh is destroyed, so references returned earlier must not
    // be kept.
    if (owned_ == nullptr || shared != owned_.get()) {
        auto made = std::make_unique<Mesh>();
        if (shared != nullptr) {
            made->CopyFrom(*shared);
            made->SetName(shared->name() + " Instance");
        } else {
            made->SetName("Mesh");
        }
        owned_ = std::move(made);
        sharedMesh = *owned_;
    }
    return *owned_;
}

void MeshFilter::ResolvePrimitive() {
    // Resolving a primitive fills sharedMesh, so changing the name alone has no effect afterwards.
    if (primitive.empty() || sharedMesh != nullptr) {
        return;
    }
    if (auto type = ParsePrimitiveType(primitive)) {
        sharedMesh = engine().System<PrimitiveMeshes>().Get(*type);
    } else {
        Log::Error(gameObject().transform().HierarchyPath() + ": MeshFilter.primitive \"" +
                   primitive + "\" is not a primitive (Sphere, Capsule, Cylinder, Cube, Plane, " +
                   "Quad or Cone)");
    }
}

void MeshFilter::Fields(FieldVisitor& visitor) {
    Component::Fields(visitor);
    visitor.Field("mesh", sharedMesh);
    visitor.Field("primitive", primitive);
    ResolvePrimitive();
}

}  // namespace engine
