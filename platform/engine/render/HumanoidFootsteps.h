#pragma once

// HumanoidFootsteps: the sound of a figure's feet. Each time a foot comes down in the
// HumanoidFigure's stride (twice a stride) while it moves at walking pace or faster, the
// AudioSource on this object plays `clip` once, louder the faster it goes.

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;
class HumanoidFigure;

class HumanoidFootsteps final : public Behaviour {
public:
    Ref<AudioClip> clip;
    // At a run; a walk plays it softer.
    float volume = 0.5F;
    // Metres per second below which feet make no sound (shuffling, dancing on the spot).
    float minimumSpeed = 0.6F;

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Steps heard since the component woke.
    int steps() const { return steps_; }

private:
    Ref<HumanoidFigure> figure_;
    Ref<AudioSource> source_;
    float lastPhase_ = 0.0F;
    float pending_ = 0.0F;
    int steps_ = 0;
    bool warned_ = false;
};

}  // namespace engine
