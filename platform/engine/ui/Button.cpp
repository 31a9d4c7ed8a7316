/*
 * Passes the button's settings through a field visitor, checking the shortcut, and turns a UI
 * click into onClick while the button is interactable.
 */
#include "platform/engine/ui/Button.h"

#include <string>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"

namespace engine {

void Button::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor.Field("onClick", onClick);
    visitor.Field("shortcut", shortcut);
    // Checked after the visit, because the visitor may just have stored a number that matches no
    // key.
    if (shortcut != KeyCode::None && !IsKnownKey(shortcut)) {
        Log::Error("Button on " + transform().HierarchyPath() + ": shortcut " +
                   std::to_string(static_cast<int>(shortcut)) + " is not a known key code; none");
        shortcut = KeyCode::None;
    }
}

void Button::OnUiClick(const PointerEventData& /*event*/) {
    // Tested at the click itself, so a button disabled after the press does not fire.
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine
