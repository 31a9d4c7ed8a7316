/*
 * Holds what drawable UI elements share: their saved fields, their rectangle and their faded
 * alpha.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

void Graphic::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("color", color);
    visitor.Field("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
    // The groups are walked anew at each call; a color.a of 0.8 under one group of alpha 0.5 gives
    // 0.4.
    return color.a * CanvasGroup::On(gameObject()).alpha;
}

}  // namespace engine
