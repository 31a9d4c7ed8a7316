#include "platform/engine/ui/Button.h"

#include "platform/engine/core/FieldVisitor.h"

namespace engine {

void Button::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("onClick", onClick);
}

void Button::OnUiClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine
