#pragma once

// Graphic: something a UI draws in its RectTransform (an image or a text), and what the
// pointer hits.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Color.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Takes the pointer (and keeps it from what lies below).
    bool raycastTarget = true;

    void Fields(FieldVisitor& visitor) override;

    // Null when the object has none; such a graphic is neither drawn nor hit.
    RectTransform* rectTransform() const;
    // color.a faded by the canvas groups above.
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
};

}  // namespace engine
