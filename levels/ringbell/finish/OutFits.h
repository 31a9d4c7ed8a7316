#pragma once

// Dresses a street character: one random face and one random hairstyle among the alternatives.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

class OutFits : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> face;
    engine::Ref<engine::GameObject> hairs;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    void ActivateOne(engine::GameObject* alternatives, const char* what);
};
