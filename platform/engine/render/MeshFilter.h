#pragma once

// MeshFilter: the mesh an object's MeshRenderer draws. Scene data gives a mesh asset
// ("mesh": {"asset": "Name"}) or a built-in primitive ("primitive": "Cube"); a mesh reference
// wins over a primitive name.
//
// mesh() is the filter's own mesh, for meshes built at run time: made on first use as a copy
// of the shared mesh (or empty) and put in its place. It lives as long as the filter.

#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    Ref<Mesh> sharedMesh;
    std::string primitive;

    Mesh& mesh();

    void Fields(FieldVisitor& visitor) override;

private:
    void ResolvePrimitive();

    std::unique_ptr<Mesh> owned_;
};

}  // namespace engine
