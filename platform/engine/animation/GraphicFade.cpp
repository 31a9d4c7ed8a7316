/*
 * Looks up the animator and graphic when they are not yet held, then each LateUpdate turns the
 * animator's current state into an alpha and writes it to the graphic, scaled by the alpha the
 * graphic had when found.
 */
#include "platform/engine/animation/GraphicFade.h"

#include <cmath>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

float FadeAlpha(const AnimatorStateInfo& state) {
    float t = state.normalizedTime;
    // At 1.5 a looping state is at 0.5 of its second run, while a non-looping one stays at 1.
    t = state.loop ? t - std::floor(t) : Mathf::Clamp01(t);
    if (state.IsMotion("FadeIn")) {
        return t;
    }
    if (state.IsMotion("FadeOut")) {
        return 1.0F - t;
    }
    if (state.IsMotion("FadeInOut")) {
        // Peaks half-way: t of 0.25 gives 0.5, 0.5 gives 1, and 1 gives 0.
        return 1.0F - Mathf::Abs(2.0F * t - 1.0F);
    }
    return state.IsMotion("Shown") ? 1.0F : 0.0F;
}

void GraphicFade::LateUpdate() {
    if (!animator_) {
        animator_ = gameObject().GetComponentInParent<Animator>();
    }
    if (!graphic_) {
        graphic_ = GetComponent<Graphic>();
        if (graphic_) {
            // Must be read before the first write below, or a faded alpha would be taken for the
            // covered one.
            coveredAlpha_ = graphic_->color.a;
        }
    }
    Graphic* graphic = graphic_.get();
    const Animator* animator = animator_.get();
    if (graphic == nullptr || animator == nullptr) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("GraphicFade on " + transform().HierarchyPath() +
                         ": needs a UI graphic on its object and an Animator on it or above");
        }
        return;
    }
    graphic->color.a = coveredAlpha_ * FadeAlpha(animator->GetCurrentAnimatorStateInfo());
}

}  // namespace engine
