#pragma once

// CanvasGroup: fades, locks or lets the pointer through a whole part of a UI at once. It acts
// on its own object and everything below; nested groups combine (alphas multiply, and any
// group can switch interaction or pointer hits off).

#include "platform/engine/core/Behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0F;
    // Controls below take no input when false.
    bool interactable = true;
    // The pointer passes through the graphics below when false.
    bool blocksRaycasts = true;

    struct Effect {
        float alpha = 1.0F;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    void Fields(FieldVisitor& visitor) override;

    // What the enabled groups on the object and above it do to it.
    static Effect On(const GameObject& object);
};

}  // namespace engine
