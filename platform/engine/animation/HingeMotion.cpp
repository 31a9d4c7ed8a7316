/*
 * Turns a hinge towards an open or closed angle chosen by the animator's current motion. Awake
 * records the closed rotation, and each LateUpdate moves angle_ a step and rebuilds the local
 * rotation from the two.
 */
#include "platform/engine/animation/HingeMotion.h"

#include <string>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kDefaultDegreesPerSecond = 240.0F;
// The last degrees of a swing slow down, though never below a quarter of the full rate.
constexpr float kEaseDegrees = 35.0F;
constexpr float kSlowestRate = 0.25F;

}  // namespace

Animator* HingeMotion::FindAnimator() {
    if (Animator* found = animator_.get()) {
        return found;
    }
    animator_ = gameObject().GetComponentInParent<Animator>();
    if (!animator_ && !warnedNoAnimator_) {
        warnedNoAnimator_ = true;
        Log::Warning("HingeMotion on " + transform().HierarchyPath() +
                     ": no Animator on it or its parents; it stays where it is");
    }
    return animator_.get();
}

void HingeMotion::Awake() {
    closed_ = transform().localRotation();
}

void HingeMotion::OnEnable() {
    // Makes the next LateUpdate search the parents again, in case the object was moved while
    // disabled.
    animator_.Reset();
}

void HingeMotion::LateUpdate() {
    const Animator* animator = FindAnimator();
    if (animator == nullptr) {
        return;
    }
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
    // A state without a motion of its own uses its name, so a state simply called "Open" opens the
    // hinge too.
    const float target = state.IsMotion("Open") ? openAngle : 0.0F;
    const float remaining = Mathf::Abs(target - angle_);
    if (remaining == 0.0F || !(state.playbackSpeed > 0.0F)) {
        return;
    }
    // With 70 degrees left the rate is capped at 1, with 17.5 it is 0.5, and with 3.5 the floor
    // lifts 0.1 to 0.25. Without the floor the steps would shrink with the distance and the swing
    // would creep towards its end.
    const float rate = Mathf::Clamp(remaining / kEaseDegrees, kSlowestRate, 1.0F);
    const float step = degreesPerSecond * rate * state.playbackSpeed * time().deltaTime();
    angle_ = Mathf::MoveTowards(angle_, target, step);
    // Built from closed_ rather than the present rotation, so rounding doesn't add up over frames;
    // any other change to the local rotation is overwritten while the hinge turns.
    transform().SetLocalRotation(closed_ * Quaternion::Euler(0.0F, angle_, 0.0F));
}

void HingeMotion::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("openAngle", openAngle);
    visitor.Field("degreesPerSecond", degreesPerSecond);
    // Checked after the read so that a value from the file is covered; the negated form also
    // catches NaN.
    if (!(degreesPerSecond > 0.0F)) {
        Log::Error("HingeMotion on " + transform().HierarchyPath() + ": degreesPerSecond " +
                   std::to_string(degreesPerSecond) + " must be above 0; using " +
                   std::to_string(kDefaultDegreesPerSecond));
        degreesPerSecond = kDefaultDegreesPerSecond;
    }
}

}  // namespace engine
