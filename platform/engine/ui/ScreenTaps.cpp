#include "app/ScreenTaps.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace ScreenTaps {

bool Tap(engine::Engine& engine, engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    // Canvases cover the screen, so their world positions are screen pixels.
    engine::Vector3 centre = engine::Vector3::zero();
    for (const engine::Vector3& corner : rect->GetWorldCorners()) {
        centre = centre + corner * 0.25F;
    }
    auto& input = engine.System<engine::InputSystem>();
    input.PressPointer({centre.x, centre.y});
    input.ReleasePointer();
    return true;
}

}  // namespace ScreenTaps
