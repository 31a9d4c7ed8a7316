#pragma once

// Button: a press and a release over the same button, while it is interactable, clicks it.
// A key going down clicks it too, when it has that key as its shortcut and nothing covers it
// (a press on its centre would reach it); see EventSystem.

#include "platform/engine/core/BoundEvent.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    BoundEvent onClick;
    KeyCode shortcut = KeyCode::None;

    void Fields(FieldVisitor& visitor) override;
    void OnUiClick(const PointerEventData& event) override;
};

}  // namespace engine
