/*
 * Manages a renderer's material list and the private copies made from it. The list holds
 * references, while instances_ owns the copies, so material() must store each copy there to keep
 * the list's reference alive.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

Material* Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials.front().get();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (materials.empty()) {
        materials.push_back(material);
    } else {
        materials.front() = material;
    }
}

// Compares by address. If another material has since been put first, this is false and material()
// makes a fresh copy; earlier copies stay in instances_ until the renderer is destroyed.
bool Renderer::OwnsFirstMaterial() const {
    const Material* first = sharedMaterial();
    return first != nullptr && std::ranges::any_of(instances_, [first](const auto& instance) {
               return instance.get() == first;
           });
}

Material& Renderer::material() {
    if (!OwnsFirstMaterial()) {
        std::unique_ptr<Material> instance;
        if (const Material* shared = sharedMaterial()) {
            instance = shared->CreateInstance();
        } else {
            instance = std::make_unique<Material>();
            instance->SetName("Default-Material (Instance)");
        }
        SetSharedMaterial(*instance);
        // Moving the pointer does not move the material, so the reference just stored stays valid.
        instances_.push_back(std::move(instance));
    }
    return *sharedMaterial();
}

void Renderer::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("materials", materials);
    visitor.Field("castShadows", castShadows);
    visitor.Field("receiveShadows", receiveShadows);
}

}  // namespace engine
