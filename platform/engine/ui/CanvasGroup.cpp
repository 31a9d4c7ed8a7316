/*
 * Combines the canvas groups that bear on an object by walking from it up to the scene's root,
 * starting from an effect that changes nothing.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("alpha", alpha);
    visitor.Field("interactable", interactable);
    visitor.Field("blocksRaycasts", blocksRaycasts);
}

CanvasGroup::Effect CanvasGroup::On(const GameObject& object) {
    Effect effect;
    for (const Transform* level = &object.transform(); level != nullptr; level = level->parent()) {
        for (const CanvasGroup* group : level->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            // Each alpha is clamped before it is multiplied in: 0.5 under 0.5 gives 0.25, and an
            // alpha of 3 counts as 1, so no group can brighten what another has faded.
            effect.alpha *= Mathf::Clamp01(group->alpha);
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return effect;
}

}  // namespace engine
