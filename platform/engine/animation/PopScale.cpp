#include "platform/engine/animation/PopScale.h"

#include <cmath>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"

namespace engine {
namespace {

// Where a pop-in starts, and how far past full size it swings before it settles.
constexpr float kPopInStart = 0.6F;
constexpr float kOvershoot = 1.7F;

// Ease-out with a small overshoot: 0 at the start, 1 at the end, a little over 1 on the way.
float BackOut(float t) {
    const float u = t - 1.0F;
    return 1.0F + u * u * ((kOvershoot + 1.0F) * u + kOvershoot);
}

}  // namespace

float PopFraction(const AnimatorStateInfo& state) {
    float t = state.normalizedTime;
    t = state.loop ? t - std::floor(t) : Mathf::Clamp01(t);
    if (state.IsMotion("PopIn")) {
        return kPopInStart + (1.0F - kPopInStart) * BackOut(t);
    }
    if (state.IsMotion("PopOut")) {
        return 1.0F - t * t;
    }
    return 1.0F;
}

void PopScale::LateUpdate() {
    if (!animator_) {
        animator_ = gameObject().GetComponentInParent<Animator>();
    }
    const Animator* animator = animator_.get();
    if (animator == nullptr) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("PopScale on " + transform().HierarchyPath() +
                         ": needs an Animator on its object or above");
        }
        return;
    }
    const float size = PopFraction(animator->GetCurrentAnimatorStateInfo());
    transform().SetLocalScale({size, size, 1.0F});
}

}  // namespace engine
