#pragma once

// Joystick: an on-screen stick. Its object's RectTransform is the stick's area; a press inside
// it and a drag give a direction whose components run from -1 to 1, measured from the area's
// centre in units of half its size and held to a length of at most 1. Deflections up to
// deadZone read as 0, and the release brings the stick back to 0. While no drag is going on,
// WASD and the arrow keys drive the same values. The handle (a child rectangle anchored at the
// area's centre) follows the stick, travelling handleRange half-sizes at full deflection.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

class Joystick : public Behaviour, public PointerHandler {
public:
    float handleRange = 1.0F;
    float deadZone = 0.0F;
    Ref<RectTransform> handle;
    bool keyboardFallback = true;

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vector2 Direction() const;
    bool dragging() const { return dragging_; }

    void OnUiPointerDown(const PointerEventData& event) override;
    void OnUiDrag(const PointerEventData& event) override;
    void OnUiPointerUp(const PointerEventData& event) override;

private:
    Vector2 Shaped(Vector2 deflection) const;
    Vector2 KeyboardDirection() const;
    Vector2 HalfSize() const;

    Vector2 drag_ = Vector2::zero();
    bool dragging_ = false;
};

}  // namespace engine
