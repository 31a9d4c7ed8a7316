#pragma once

// Routes the pointer to 3D colliders once the UI has had it: the ray from the main camera
// through the pointer finds the nearest collider (triggers included), whose object's components
// are told when the pointer moves onto it or off it (OnPointerEnter / OnPointerExit), and when
// the pointer is pressed over it and released again (OnPointerDown / OnPointerUp). A pointer
// over the UI, or a press that began on it, reaches no collider.

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class Collider;
class Component;
class Engine;
struct WorldPointer;

class PointerPicker final : public EngineSystem {
public:
    static constexpr SystemSlot kSlot = SystemSlot::Picking;

    explicit PointerPicker(Engine& engine);

    // Layers the pointer can pick; all by default.
    int layerMask = -1;

    Collider* hovered() const;

private:
    void Handle(const WorldPointer& pointer);
    Collider* Pick(const WorldPointer& pointer) const;
    template <class Notify>
    void Tell(Collider& collider, const char* event, Notify&& notify);

    Engine& engine_;
    Ref<Collider> hovered_;
    Ref<Collider> pressed_;
};

}  // namespace engine
