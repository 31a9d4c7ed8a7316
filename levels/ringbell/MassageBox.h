#pragma once

// The one-line message of the street HUD; messages only show while the level is being played.

#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Text;
}

class MassageBox : public engine::Behaviour {
public:
    engine::Ref<engine::Text> massageText;

    void Fields(engine::FieldVisitor& v) override;

    void ShowMassage(const std::string& massage);
    void DisableMassage();
};
