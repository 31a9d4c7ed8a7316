#pragma once

// Renderer: what draws an object (a mesh, a line). It holds the materials it draws with; while
// switched off it is not drawn.
//
// `materials` are shared: a material asset changed through them changes every renderer using
// it. material() is this renderer's own copy of the first one, made on first use and put in its
// place, so changing it changes this renderer only. A copy lives as long as its renderer.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    std::vector<Ref<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material, or null.
    Material* sharedMaterial() const;
    // Puts a material in the first place (what assigning `material` does in the mobile
    // engines): no copy is made.
    void SetSharedMaterial(Ref<Material> material);
    // This renderer's own copy of the first material (of a plain white one when there is none).
    Material& material();

    void Fields(FieldVisitor& visitor) override;

protected:
    Renderer() = default;

private:
    bool OwnsFirstMaterial() const;

    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace engine
