#pragma once

// The heat bar on the street's HUD: each bell and each sighting fill it a little, it holds for a
// second after a fill and then drains, and once full it calls the police for the rest of the
// street.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class LevelProgress : public engine::Behaviour {
public:
    // A full bar drains in this many seconds.
    static constexpr float kDrainSeconds = 15.0F;
    static constexpr float kHoldSeconds = 1.0F;

    engine::Ref<engine::GameObject> policeBar;
    engine::Ref<engine::GameObject> heatBar;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool waitForEndDelay = true;
    float delayBeforeHeatDecrease = kHoldSeconds;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    // Adds progressBarValue to the bar over seconds. Unless ignoreDelay, a request while a
    // fill is running (or before the first bell) is dropped.
    void UpdateProgress(float progressBarValue, float seconds, bool ignoreDelay);

private:
    engine::Routine Fill(float start, float amount, float duration);
    void CallPolice();

    engine::RoutineHandle fill_;
};
