#pragma once

// A button's click, from the game's sound list, played through the sound manager whenever the
// button is pressed, so the settings' sound switch silences it with every other sound.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/BoundEvent.h"

class ClickSound : public engine::Behaviour {
public:
    std::string soundName = "button_click";

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play() const;

    engine::BoundEvent::ListenerId listener_ = 0;
};
