#pragma once

// A full-screen blood overlay: while it may change, its opacity runs from startValue to
// endValue over one second of game time.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

class BloodEffect : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float endValue = 0.0F;
    float startValue = 0.0F;
    bool canChange = false;
    float interpolation = 0.0F;

    static void Operations(engine::OperationTable& table);
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // For buttons and animation events: the fade goes on from 40 %.
    void ShowBloodEffect();
};
