#pragma once

// A sphere of `radius` around `center`; under a non-uniform scale the largest axis sets the radius.

#include "platform/engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape shape() const override;
    void Fields(FieldVisitor& visitor) override;

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5F;
};

}  // namespace engine
