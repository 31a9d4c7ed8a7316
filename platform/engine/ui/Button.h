#pragma once

// Button: a press and a release over the same button, while it is interactable, clicks it.

#include "platform/engine/core/BoundEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    BoundEvent onClick;

    void Fields(FieldVisitor& visitor) override;
    void OnUiClick(const PointerEventData& event) override;
};

}  // namespace engine
