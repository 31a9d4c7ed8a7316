/*
 * Turns pointer events and keyboard axes into one direction and moves the handle to match. Press,
 * drag and release events keep dragging_ and drag_ up to date; Direction() chooses between that
 * drag and the keyboard, and LateUpdate places the handle from the same result. Both sources pass
 * through Shaped, so dead zone and length limit apply alike.
 */
#include "platform/engine/input/Joystick.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace engine {

void Joystick::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("handleRange", handleRange);
    visitor.Field("deadZone", deadZone);
    visitor.Field("handle", handle);
    visitor.Field("keyboardFallback", keyboardFallback);
}

void Joystick::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        Log::Error("Joystick on " + transform().HierarchyPath() +
                   " has no RectTransform for its area; only the keyboard can drive it");
    }
}

// Drops a drag in progress, so a stick that is enabled again does not go on reporting its last
// deflection.
void Joystick::OnDisable() {
    dragging_ = false;
    drag_ = Vector2::zero();
}

Vector2 Joystick::HalfSize() const {
    RectTransform* area = GetComponent<RectTransform>();
    return area != nullptr ? area->rect().size() * 0.5F : Vector2::zero();
}

Vector2 Joystick::Shaped(Vector2 deflection) const {
    const float length = deflection.magnitude();
    // Lengths past the dead zone are not rescaled: with deadZone 0.2, a length of 0.3 stays 0.3.
    if (length <= deadZone) {
        return Vector2::zero();
    }
    // Two keys held give (1, 1), length about 1.41, which becomes about (0.71, 0.71), so diagonals
    // are no faster.
    return length > 1.0F ? deflection / length : deflection;
}

Vector2 Joystick::KeyboardDirection() const {
    const InputSystem& input = engine().System<InputSystem>();
    return Shaped({input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical")});
}

Vector2 Joystick::Direction() const {
    // A held drag wins even while it reads zero, so the keyboard cannot take over inside the dead
    // zone.
    if (dragging_) {
        return drag_;
    }
    return keyboardFallback ? KeyboardDirection() : Vector2::zero();
}

void Joystick::OnUiPointerDown(const PointerEventData& event) {
    // Must be set before the call, since OnUiDrag gives zero when no drag is active.
    dragging_ = true;
    OnUiDrag(event);
}

void Joystick::OnUiDrag(const PointerEventData& event) {
    RectTransform* area = GetComponent<RectTransform>();
    const Vector2 half = HalfSize();
    Vector2 local;
    // The size test is negated so that NaN fails it too, and a zero size never reaches the
    // divisions below.
    if (!dragging_ || area == nullptr || !(half.x > 0.0F && half.y > 0.0F) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, event.position, nullptr,
                                                                  local)) {
        drag_ = Vector2::zero();
        return;
    }
    // For a 200 by 100 area, an offset of (50, 25) from the centre becomes (0.5, 0.5).
    const Vector2 offset = local - area->rect().center();
    drag_ = Shaped({offset.x / half.x, offset.y / half.y});
}

void Joystick::OnUiPointerUp(const PointerEventData& /*event*/) {
    dragging_ = false;
    drag_ = Vector2::zero();
}

void Joystick::LateUpdate() {
    if (RectTransform* knob = handle.get()) {
        knob->anchoredPosition = Vector2::Scale(Direction(), HalfSize()) * handleRange;
    }
}

}  // namespace engine
