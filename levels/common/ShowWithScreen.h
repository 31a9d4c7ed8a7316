#pragma once

// What comes on with a screen: each time the screen on this object is shown, `objects` are
// switched on with it (the confetti of a win, a celebration's lights).

#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class ShowWithScreen : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
