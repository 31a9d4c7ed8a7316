#pragma once

// Camera: a view into the scene from its object's pose. It looks down its own +Z with +Y up
// and fills the whole screen. Screen points are in pixels from the bottom left with z the
// distance along the view direction; viewport points run from (0, 0) to (1, 1).

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Math.h"

namespace engine {

class Screen;

class Camera : public Behaviour {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0F;
    float nearClipPlane = 0.3F;
    float farClipPlane = 1000.0F;
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0F;
    Color backgroundColor{0.19F, 0.3F, 0.47F, 0.0F};
    // Cameras with a higher depth draw over those with a lower one.
    float depth = 0.0F;
    // Layers drawn, one bit per layer; -1 draws every layer.
    int cullingMask = -1;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Into the camera's own space (+Z forward); a frontend's view matrix.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // From the camera's space to clip space, depth -1 at the near plane and +1 at the far one.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    // Starts on the near plane.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

private:
    // The settings in use: bad ones are replaced by working values.
    struct Lens {
        float fieldOfView;
        float nearClipPlane;
        float farClipPlane;
        float orthographicSize;
    };
    Lens lens() const;
    const Screen& screen() const;
    // Half the view's height at a distance along the view direction.
    float HalfHeightAt(const Lens& lens, float distance) const;
    void ReportBadSettings() const;
};

}  // namespace engine
