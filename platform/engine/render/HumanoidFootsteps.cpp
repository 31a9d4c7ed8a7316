/*
 * Turns the advance of the figure's gait phase into footstep sounds. OnEnable finds the figure and
 * the audio source and takes the current phase as the starting point, so earlier strides are not
 * heard. Each LateUpdate collects the phase gained since the last one in pending_, measured in
 * steps, and plays the clip once per whole step.
 */
#include "platform/engine/render/HumanoidFootsteps.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/HumanoidFigure.h"

namespace engine {

namespace {

// A run is this fast; slower feet are softer, down to a floor.
constexpr float kRunningSpeed = 4.0F;
constexpr float kSoftest = 0.35F;

}  // namespace

void HumanoidFootsteps::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("clip", clip);
    visitor.Field("volume", volume);
    visitor.Field("minimumSpeed", minimumSpeed);
}

void HumanoidFootsteps::OnEnable() {
    figure_ = GetComponent<HumanoidFigure>();
    source_ = GetComponent<AudioSource>();
    if ((!figure_ || !source_) && !warned_) {
        warned_ = true;
        Log::Warning("HumanoidFootsteps on " + transform().HierarchyPath() +
                     ": needs a HumanoidFigure and an AudioSource on the same object");
    }
    lastPhase_ = figure_ ? figure_->gaitPhase() : 0.0F;
    pending_ = 0.0F;
}

void HumanoidFootsteps::LateUpdate() {
    const HumanoidFigure* figure = figure_.get();
    AudioSource* source = source_.get();
    if (figure == nullptr || source == nullptr) {
        return;
    }
    float advanced = figure->gaitPhase() - lastPhase_;
    // The phase wraps at 1: going from 0.95 to 0.05 gives -0.9, which becomes 0.1.
    if (advanced < 0.0F) {
        advanced += 1.0F;
    }
    lastPhase_ = figure->gaitPhase();
    // lastPhase_ has already moved on and the part step is dropped, so slow shuffling does not
    // build up into a later sound.
    if (figure->speed() < minimumSpeed) {
        pending_ = 0.0F;
        return;
    }
    // Two feet come down in each stride.
    pending_ += 2.0F * advanced;
    // 2 m/s gives 0.5; below 1.4 m/s the floor of 0.35 holds.
    const float loudness = Mathf::Clamp(figure->speed() / kRunningSpeed, kSoftest, 1.0F);
    while (pending_ >= 1.0F) {
        pending_ -= 1.0F;
        ++steps_;
        // Steps are counted even when no clip is set.
        if (clip) {
            source->PlayOneShot(clip, volume * loudness);
        }
    }
}

}  // namespace engine
