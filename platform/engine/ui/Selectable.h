#pragma once

// Selectable: the base of controls the pointer works (buttons, sliders). A control takes
// input only while it is interactable and no canvas group above it says otherwise. The
// colours are for frontends to tint the control's graphics with.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.784F, 0.784F, 0.784F, 1.0F};
    Color disabledColor{0.784F, 0.784F, 0.784F, 0.502F};

    void Fields(FieldVisitor& visitor) override;
    void OnDisable() override;

    bool IsInteractable() const;
    // Held down by the pointer.
    bool pressed() const { return pressed_; }
    Color CurrentTint() const;

    void OnUiPointerDown(const PointerEventData& event) override;
    void OnUiPointerUp(const PointerEventData& event) override;

protected:
    Selectable() = default;

private:
    bool pressed_ = false;
};

}  // namespace engine
