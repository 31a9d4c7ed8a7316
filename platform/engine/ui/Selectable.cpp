/*
 * Tracks whether a control is held and picks its tint from that and from whether it may take
 * input, which its own flag and its canvas groups decide together.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("interactable", interactable);
    visitor.Field("normalColor", normalColor);
    visitor.Field("pressedColor", pressedColor);
    visitor.Field("disabledColor", disabledColor);
}

void Selectable::OnDisable() {
    // Without this, a control disabled while held could come back still pressed.
    pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::On(gameObject()).interactable;
}

Color Selectable::CurrentTint() const {
    // Tested before the press, so a control locked while held shows as disabled.
    if (!IsInteractable()) {
        return disabledColor;
    }
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnUiPointerDown(const PointerEventData& /*event*/) {
    pressed_ = IsInteractable();
}

void Selectable::OnUiPointerUp(const PointerEventData& /*event*/) {
    pressed_ = false;
}

}  // namespace engine
