/*
 * Converts world and screen positions to a world-space point on a canvas. A world position is
 * first projected to the screen through the main camera and then takes the same path as a screen
 * position: into the canvas's local space, flattened to two dimensions, and back out through the
 * canvas's transform.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/view/Camera.h"
#include "sdk/Utils.h"

namespace BrimoSDKSlim {

engine::Vector3 Utils::WorldToUISpace(engine::Canvas& parentCanvas, engine::Vector3 worldPos) {
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), worldPos);
    return ScreenToUISpace(parentCanvas, screen);
}

engine::Vector3 Utils::ScreenToUISpace(engine::Canvas& parentCanvas, engine::Vector2 i_ScreenPos) {
    // The engine's canvases are drawn over the screen: no camera stands between them and it.
    engine::Transform& pose = parentCanvas.transform();
    engine::Vector2 local;
    if (auto* rect = parentCanvas.GetComponent<engine::RectTransform>()) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, i_ScreenPos,
                                                                         nullptr, local);
    } else {
        // Without a rectangle, the screen point is given the canvas's own depth before the inverse
        // transform, and the local depth is then dropped.
        local =
            pose.InverseTransformPoint(engine::Vector3::FromVector2(i_ScreenPos, pose.position().z))
                .ToVector2();
    }
    return pose.TransformPoint(engine::Vector3::FromVector2(local));
}

}  // namespace BrimoSDKSlim
