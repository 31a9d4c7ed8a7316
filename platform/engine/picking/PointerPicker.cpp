/*
 * Turns each pointer report from the EventSystem into hover and press callbacks on the components
 * of the collider under the pointer. The constructor registers Handle as the receiver. Handle
 * picks a collider, settles the hover change first, then a press, then a release, so a press goes
 * to the collider that was entered in the same call. hovered_ and pressed_ are handles that are
 * read again before use, because a callback may remove what they refer to.
 */
#include "platform/engine/picking/PointerPicker.h"

#include <exception>

#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/view/Camera.h"

namespace engine {

PointerPicker::PointerPicker(Engine& engine) : engine_(engine) {
    // The lambda holds a bare this, so the picker must stay at the same address for as long as the
    // EventSystem may call it.
    engine.System<EventSystem>().SetWorldPointerHandler(
        [this](const WorldPointer& pointer) { Handle(pointer); });
}

Collider* PointerPicker::hovered() const {
    return hovered_.get();
}

Collider* PointerPicker::Pick(const WorldPointer& pointer) const {
    if (pointer.overUI) {
        return nullptr;
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    const Ray ray = camera->ScreenPointToRay({pointer.position.x, pointer.position.y, 0.0F});
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, Physics::Infinity, layerMask,
                          QueryTriggerInteraction::Collide)) {
        return nullptr;
    }
    return hit.collider.get();
}

template <class Notify>
void PointerPicker::Tell(Collider& collider, const char* event, Notify&& notify) {
    // A handler may add or remove components: walk the ones there now, by handle.
    std::vector<Ref<Component>> listeners;
    for (const auto& component : collider.gameObject().components()) {
        listeners.emplace_back(component.get());
    }
    for (const Ref<Component>& listener : listeners) {
        Component* component = listener.get();
        // Tested just before its own call, since an earlier listener may have removed or disabled
        // this one.
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        // A handler that throws a std::exception is logged and the loop goes on, so the remaining
        // listeners still hear the event.
        try {
            notify(*component);
        } catch (const std::exception& error) {
            Log::Error(std::string(error.what()) + " (in " + component->type().name + "." + event +
                       " of " + component->transform().HierarchyPath() + ")");
        }
    }
}

void PointerPicker::Handle(const WorldPointer& pointer) {
    Collider* picked = Pick(pointer);
    if (picked != hovered_.get()) {
        if (Collider* left = hovered_.get()) {
            Tell(*left, "OnPointerExit", [](Component& c) { c.OnPointerExit(); });
        }
        // Stored between the two callbacks: hovered() still gives the old collider during
        // OnPointerExit and already gives the new one during OnPointerEnter.
        hovered_ = picked;
        if (picked != nullptr) {
            Tell(*picked, "OnPointerEnter", [](Component& c) { c.OnPointerEnter(); });
        }
    }
    if (pointer.pressedThisFrame && !pointer.pressOnUI) {
        if (Collider* target = hovered_.get()) {
            pressed_ = target;
            Tell(*target, "OnPointerDown", [](Component& c) { c.OnPointerDown(); });
        }
    }
    // The release goes to the collider that took the press, even if the pointer has since moved
    // off it or onto the UI.
    if (pointer.releasedThisFrame) {
        if (Collider* target = pressed_.get()) {
            Tell(*target, "OnPointerUp", [](Component& c) { c.OnPointerUp(); });
        }
        pressed_.Reset();
    }
}

}  // namespace engine
