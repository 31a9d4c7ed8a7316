/*
 * Adds each frame's time to a counter while canChange is set and blends the overlay's alpha from
 * it; ShowBloodEffect only moves that counter, so the alpha follows on the next Update with
 * canChange set.
 */
#include "levels/redlight/runners/BloodEffect.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace {

constexpr float kShownFrom = 0.4F;

}  // namespace

void BloodEffect::Operations(engine::OperationTable& table) {
    table.Add("ShowBloodEffect", &BloodEffect::ShowBloodEffect);
}

void BloodEffect::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("endValue", endValue);
    v.Field("startValue", startValue);
    v.Field("canChange", canChange);
    v.Field("interpolation", interpolation);
}

void BloodEffect::Start() {
    if (!canvasGroup) {
        engine::Log::Error(transform().HierarchyPath() +
                           ": BloodEffect has no canvasGroup; the overlay never fades");
    }
}

void BloodEffect::Update() {
    if (!canChange) {
        return;
    }
    interpolation += time().deltaTime();
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        // The counter runs on past 1, so the clamp holds the alpha at endValue; going from 1 to 0,
        // a counter of 0.4 gives 1 - 0.4 = 0.6.
        group->alpha = startValue + (endValue - startValue) * engine::Mathf::Clamp01(interpolation);
    }
}

void BloodEffect::ShowBloodEffect() {
    interpolation = kShownFrom;
}
