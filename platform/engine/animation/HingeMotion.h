#pragma once

// HingeMotion: swings a door's hinge object about its local Y axis, opening towards openAngle
// while its Animator (on this object or the nearest parent) plays a state whose motion is
// "Open", and closing back to 0 otherwise. It turns at degreesPerSecond, slowing near the end
// of the swing, scaled by the animator's playback speed (so it stands still at speed 0). The
// closed rotation is the object's local rotation when it wakes.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quaternion.h"

namespace engine {

class Animator;

class HingeMotion final : public Behaviour {
public:
    float openAngle = 100.0F;
    float degreesPerSecond = 240.0F;

    // Degrees the hinge is turned from closed.
    float angle() const { return angle_; }

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Animator* FindAnimator();

    Ref<Animator> animator_;
    bool warnedNoAnimator_ = false;
    Quaternion closed_ = Quaternion::identity();
    float angle_ = 0.0F;
};

}  // namespace engine
