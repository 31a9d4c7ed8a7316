#pragma once

// HumanoidFigure: draws a character from primitives, posed by code from the motion its Animator
// (on this object or the nearest parent) is playing. It sits on the character's visual child.
//
// The figure measures its own speed over the ground each LateUpdate, so "Locomotion" walks or
// runs as fast as the character really moves, and the stride advances with the distance covered
// so the feet do not slide. A transition with a duration cross-fades the two motions. At
// animator speed 0 the pose stands still. An unknown motion is logged once and shown as "Idle";
// without an Animator the figure plays "Locomotion" on its own clock.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/HumanoidParts.h"
#include "platform/engine/render/HumanoidPose.h"

namespace engine {

class Animator;

class HumanoidFigure final : public Behaviour {
public:
    Color skinColor{0.96F, 0.8F, 0.69F, 1.0F};
    Color shirtColor{0.22F, 0.45F, 0.8F, 1.0F};
    Color trousersColor{0.2F, 0.22F, 0.3F, 1.0F};
    Color shoeColor{0.12F, 0.1F, 0.1F, 1.0F};
    Color hairColor{0.3F, 0.2F, 0.12F, 1.0F};
    // Metres from the soles to the top of the head.
    float height = humanoid::kHeight;
    HumanoidOutfit outfit = HumanoidOutfit::Casual;

    // The figure's body parts in world space, appended to out.
    void AppendParts(std::vector<FigurePart>& out) const;
    // The pose shown now, cross-fade included.
    HumanoidPose CurrentPose() const;
    // Metres per second over the ground (smoothed; the pose reads it scaled to a 1.8 m body),
    // and the stride's phase (0 to 1).
    float speed() const { return speed_; }
    float gaitPhase() const { return gaitPhase_; }

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Playing {
        std::string motion;
        float normalizedTime = 0.0F;
        float seconds = 0.0F;
        bool loop = true;
        float playbackSpeed = 1.0F;
    };

    Animator* FindAnimator() const;
    Playing Current() const;
    static Playing PlayingOf(const AnimatorStateInfo& state);
    HumanoidPose PoseOf(const Playing& playing) const;
    float BodyScale() const;

    mutable Ref<Animator> animator_;
    mutable bool warnedNoAnimator_ = false;
    mutable std::set<std::string, std::less<>> warnedMotions_;
    Vector3 lastPosition_;
    bool tracking_ = false;
    float speed_ = 0.0F;
    float gaitPhase_ = 0.0F;
    // The own clock used without an Animator.
    float seconds_ = 0.0F;
};

}  // namespace engine
