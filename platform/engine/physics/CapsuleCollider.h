#pragma once

// A capsule around `center`: `height` from end to end (caps included) along the `direction` axis
// (0 = X, 1 = Y, 2 = Z), `radius` across. A height below twice the radius makes a sphere.

#include "platform/engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);

    ColliderShape shape() const override;
    void Fields(FieldVisitor& visitor) override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5F;
    float height_ = 2.0F;
    int direction_ = 1;
};

}  // namespace engine
