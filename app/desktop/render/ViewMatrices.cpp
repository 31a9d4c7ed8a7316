/*
 * Reads a camera's matrices and pose into one plain value, from which depths can be computed
 * without the camera.
 */
#include "app/desktop/render/ViewMatrices.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/view/Camera.h"

namespace desktop {

float ViewMatrices::DepthOf(engine::Vector3 worldPoint) const {
    // Negative behind the eye; a distance in world units as long as forward has unit length.
    return engine::Vector3::Dot(worldPoint - eye, forward);
}

ViewMatrices ViewMatricesOf(const engine::Camera& camera) {
    ViewMatrices matrices;
    matrices.view = camera.worldToCameraMatrix();
    matrices.projection = camera.projectionMatrix();
    // The view is applied first, then the projection, so the order of the factors matters.
    matrices.viewProjection = matrices.projection * matrices.view;
    const engine::Transform& pose = camera.transform();
    matrices.eye = pose.position();
    matrices.right = pose.right();
    matrices.up = pose.up();
    matrices.forward = pose.forward();
    return matrices;
}

}  // namespace desktop
