#pragma once

// The matrices and axes of one camera for one frame.

#include "platform/engine/math/Math.h"

namespace engine {
class Camera;
}

namespace desktop {

struct ViewMatrices {
    engine::Matrix4x4 view = engine::Matrix4x4::identity();
    engine::Matrix4x4 projection = engine::Matrix4x4::identity();
    engine::Matrix4x4 viewProjection = engine::Matrix4x4::identity();
    engine::Vector3 eye = engine::Vector3::zero();
    engine::Vector3 right = engine::Vector3::right();
    engine::Vector3 up = engine::Vector3::up();
    engine::Vector3 forward = engine::Vector3::forward();

    // Distance in front of the camera, along its view direction.
    float DepthOf(engine::Vector3 worldPoint) const;
};

ViewMatrices ViewMatricesOf(const engine::Camera& camera);

}  // namespace desktop
