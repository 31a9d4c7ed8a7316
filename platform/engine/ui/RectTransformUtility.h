#pragma once

// Conversions between screen pixels, world points and layout rectangles. A null camera means
// a canvas drawn over the screen, whose world positions are screen pixels already; with a
// camera, the rectangle is a flat panel in the 3D scene seen through it.

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // Where a world point shows on the screen, in pixels. Send a 3D object's position through
    // the main camera to find where it is over the UI.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

    // The screen point in the rectangle's own units (its pivot at the origin). False when the
    // camera's ray runs along or away from the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);

    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace engine
