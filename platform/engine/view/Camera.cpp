/*
 * Converts points between world, viewport and screen, builds the camera's matrices and makes
 * picking rays. Screen conversions go through the viewport, where 0 to 1 spans the picture, and
 * from there through the camera's own space, in which z is the distance ahead. The lens settings
 * used come from lens(), which replaces unusable values without touching the fields. While
 * enabled, the camera is listed in the ViewSystem, which also supplies the screen size.
 */
#include "platform/engine/view/Camera.h"

#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/view/ViewSystem.h"

namespace engine {
namespace {

constexpr float kFallbackFieldOfView = 60.0F;
constexpr float kFallbackNear = 0.3F;
constexpr float kFallbackDepthRange = 1000.0F;
constexpr float kFallbackOrthographicSize = 5.0F;
// Points on the camera's own plane have no perspective position; they are taken a hair ahead.
constexpr float kMinDepth = 1e-6F;

}  // namespace

void Camera::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("fieldOfView", fieldOfView);
    visitor.Field("nearClipPlane", nearClipPlane);
    visitor.Field("farClipPlane", farClipPlane);
    visitor.Field("orthographic", orthographic);
    visitor.Field("orthographicSize", orthographicSize);
    visitor.Field("backgroundColor", backgroundColor);
    visitor.Field("depth", depth);
    visitor.Field("cullingMask", cullingMask);
}

void Camera::OnEnable() {
    // Reported here, once per enabling, because lens() runs at each conversion and would flood the
    // log.
    ReportBadSettings();
    engine().System<ViewSystem>().Add(*this);
}

void Camera::OnDisable() {
    engine().System<ViewSystem>().Remove(*this);
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->System<ViewSystem>().mainCamera() : nullptr;
}

const Screen& Camera::screen() const {
    return engine().System<ViewSystem>().screen();
}

int Camera::pixelWidth() const {
    return screen().width();
}

int Camera::pixelHeight() const {
    return screen().height();
}

float Camera::aspect() const {
    return screen().aspect();
}

Camera::Lens Camera::lens() const {
    Lens used{fieldOfView, nearClipPlane, farClipPlane, orthographicSize};
    // The tests are negated so that NaN, which fails every comparison, also gets the fallback.
    if (!(used.fieldOfView > 0.0F && used.fieldOfView < 180.0F)) {
        used.fieldOfView = kFallbackFieldOfView;
    }
    if (!(used.nearClipPlane > 0.0F) || !std::isfinite(used.nearClipPlane)) {
        used.nearClipPlane = kFallbackNear;
    }
    // Far is checked against the near plane already corrected: near 10 with far 5 gives far 1010,
    // while near -1 with far 500 gives 0.3 and keeps 500.
    if (!(used.farClipPlane > used.nearClipPlane) || !std::isfinite(used.farClipPlane)) {
        used.farClipPlane = used.nearClipPlane + kFallbackDepthRange;
    }
    if (!(used.orthographicSize > 0.0F) || !std::isfinite(used.orthographicSize)) {
        used.orthographicSize = kFallbackOrthographicSize;
    }
    return used;
}

void Camera::ReportBadSettings() const {
    const Lens used = lens();
    const std::string where = "Camera on " + transform().HierarchyPath() + ": ";
    // A field that differs from its lens value was replaced. This holds for NaN too, since NaN is
    // unequal to everything.
    if (used.fieldOfView != fieldOfView) {
        Log::Error(where + "fieldOfView " + std::to_string(fieldOfView) +
                   " is not between 0 and 180 degrees; using " + std::to_string(used.fieldOfView));
    }
    if (used.nearClipPlane != nearClipPlane || used.farClipPlane != farClipPlane) {
        Log::Error(where + "clip planes " + std::to_string(nearClipPlane) + ".." +
                   std::to_string(farClipPlane) + " need 0 < near < far; using " +
                   std::to_string(used.nearClipPlane) + ".." + std::to_string(used.farClipPlane));
    }
    // A perspective camera does not use this size, so a bad one is not reported for it.
    if (orthographic && used.orthographicSize != orthographicSize) {
        Log::Error(where + "orthographicSize must be positive; using " +
                   std::to_string(used.orthographicSize));
    }
}

// Half the visible height at a distance ahead: a 60 degree view at distance 10 gives 10 *
// tan(30°), about 5.77. An orthographic camera sees the same height at any distance.
float Camera::HalfHeightAt(const Lens& used, float distance) const {
    if (orthographic) {
        return used.orthographicSize;
    }
    return distance * std::tan(used.fieldOfView * Mathf::Deg2Rad * 0.5F);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The scale is fixed at one, so scaling the object or its parents does not stretch the view.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const Lens used = lens();
    if (!orthographic) {
        return Matrix4x4::Perspective(used.fieldOfView, aspect(), used.nearClipPlane,
                                      used.farClipPlane);
    }
    const float halfHeight = used.orthographicSize;
    const float halfWidth = halfHeight * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, used.nearClipPlane,
                            used.farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    // Keeps the division below from hitting zero, and copysign keeps the point on its side of the
    // camera. The returned z is the unadjusted one.
    const float distance =
        std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    const float halfHeight = HalfHeightAt(lens(), distance);
    const float halfWidth = halfHeight * aspect();
    // With a half width of 10, a point 5 to the right gives 0.5 + 5 / 20 = 0.75. Behind a
    // perspective camera the half sizes are negative, so the position comes out mirrored; callers
    // can tell by the negative z.
    return {0.5F + local.x / (2.0F * halfWidth), 0.5F + local.y / (2.0F * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    // The z given is the distance ahead of the camera, not a depth buffer value. At z = 0 a
    // perspective camera has no width or height, so all points fall on its position.
    const float halfHeight = HalfHeightAt(lens(), viewportPoint.z);
    const float halfWidth = halfHeight * aspect();
    const Vector3 local{(viewportPoint.x - 0.5F) * 2.0F * halfWidth,
                        (viewportPoint.y - 0.5F) * 2.0F * halfHeight, viewportPoint.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const {
    // The z passes through unchanged, so a distance survives the trip between screen and world.
    return {screenPoint.x / static_cast<float>(pixelWidth()),
            screenPoint.y / static_cast<float>(pixelHeight()), screenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
    return {viewportPoint.x * static_cast<float>(pixelWidth()),
            viewportPoint.y * static_cast<float>(pixelHeight()), viewportPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    // Rays start on the near plane, so nothing closer is hit. Because lens() keeps that plane
    // above 0, the start differs from the camera's position and gives a perspective ray its
    // direction; orthographic rays all run parallel to forward.
    const Vector3 start =
        ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, lens().nearClipPlane});
    const Vector3 heading = orthographic ? transform().forward() : start - transform().position();
    return Ray(start, heading);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

}  // namespace engine
