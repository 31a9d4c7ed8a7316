#pragma once

// The dark panel behind a HUD text: the image on this object shows only while its text shows
// something, so an empty or hidden line leaves no bare box on the screen.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

class TextBacking : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
};
