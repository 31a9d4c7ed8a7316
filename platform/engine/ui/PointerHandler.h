#pragma once

// What the event system tells the UI element a press landed on. The element that takes a
// press is the first enabled component with this interface on the hit object or above it; it
// gets the press, the drags while the pointer is held, the release and, when the release is
// over it again, the click.

#include "platform/engine/math/Vector2.h"

namespace engine {

// Screen pixels from the bottom left.
struct PointerEventData {
    Vector2 position = Vector2::zero();
    Vector2 pressPosition = Vector2::zero();
    // Movement since the last event of this press.
    Vector2 delta = Vector2::zero();
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnUiPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnUiDrag(const PointerEventData& /*event*/) {}
    virtual void OnUiPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnUiClick(const PointerEventData& /*event*/) {}
};

}  // namespace engine
