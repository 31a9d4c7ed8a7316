/*
 * Converts between world points, screen pixels and a rectangle's own units. The containment test
 * builds on the local point conversion, which lays the rectangle out first and then either takes
 * the pixels as world coordinates or follows a camera ray to the rectangle's plane.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/view/Camera.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr) {
        return worldPoint.ToVector2();
    }
    return camera->WorldToScreenPoint(worldPoint).ToVector2();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    rect.ForceUpdate();
    const Transform& pose = rect.transform();
    Vector3 world;
    if (camera == nullptr) {
        // The rectangle's own depth is used, so that an unrotated rectangle gets a point lying in
        // its plane.
        world = Vector3::FromVector2(screenPoint, pose.position().z);
    } else {
        const Ray ray = camera->ScreenPointToRay(Vector3::FromVector2(screenPoint));
        const Plane plane(pose.forward(), pose.position());
        float distance = 0.0F;
        if (!plane.Raycast(ray, distance)) {
            return false;
        }
        world = ray.GetPoint(distance);
    }
    localPoint = pose.InverseTransformPoint(world).ToVector2();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    // When the ray misses the plane, local is not filled in; the && keeps it from being read then.
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

}  // namespace engine
