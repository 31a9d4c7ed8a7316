/*
 * Finds the centre of an object's rectangle and gives the input system a press there followed by a
 * release; an object without a RectTransform gets neither.
 */
#include "platform/engine/ui/ScreenTaps.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

bool TapOnScreen(Engine& engine, GameObject& element) {
    auto* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    // Canvases cover the screen, so their world positions are screen pixels.
    Vector3 centre = Vector3::zero();
    // A quarter of each corner adds up to the centre, whatever the pivot.
    for (const Vector3& corner : rect->GetWorldCorners()) {
        centre = centre + corner * 0.25F;
    }
    auto& input = engine.System<InputSystem>();
    input.PressPointer({centre.x, centre.y});
    input.ReleasePointer();
    return true;
}

}  // namespace engine
