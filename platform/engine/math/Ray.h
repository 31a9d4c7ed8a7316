#pragma once

#include "platform/engine/math/Vector3.h"

namespace engine {

// Half-line from origin; the direction is kept at unit length.
class Ray {
public:
    constexpr Ray() = default;
    Ray(Vector3 start, Vector3 heading) : origin_(start), direction_(heading.normalized()) {}

    Vector3 origin() const { return origin_; }
    Vector3 direction() const { return direction_; }
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward();
};

// Points p with Dot(normal, p) + distance == 0; the normal is kept at unit length.
class Plane {
public:
    Plane(Vector3 normal, Vector3 pointOnPlane);
    Plane(Vector3 normal, float distance);

    Vector3 normal() const { return normal_; }
    float distance() const { return distance_; }

    // Positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const {
        return Vector3::Dot(normal_, point) + distance_;
    }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    // True when the ray hits the plane ahead of its origin. enter is the distance along the ray,
    // negative when the plane is behind, and 0 when the ray runs parallel to it.
    bool Raycast(const Ray& ray, float& enter) const;

private:
    Vector3 normal_;
    float distance_ = 0.0f;
};

}  // namespace engine
