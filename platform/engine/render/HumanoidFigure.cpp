/*
 * Tracks how the figure moves and turns the motion being played into a pose and world-space parts.
 * LateUpdate measures ground speed from the change in position and advances seconds_ and
 * gaitPhase_; the const methods read that state and change only the cached Animator and the
 * warning records. Current chooses between the Animator's state and the fallback, PoseOf turns
 * that choice into a pose, and AppendParts builds the skeleton from it.
 */
#include "platform/engine/render/HumanoidFigure.h"

#include <cmath>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/HumanoidSkeleton.h"
#include "platform/engine/render/NamedEnumField.h"

namespace engine {

namespace {

// Seconds over which the measured speed settles, so one uneven frame does not jolt the gait.
constexpr float kSpeedSmoothing = 0.12F;
// Body metres in one frame: moved there by code, not walked.
constexpr float kTeleport = 3.0F;
constexpr float kStill = 1e-4F;

// Strides a second for a gait motion played on the spot.
float CadenceOnTheSpot(HumanoidMotion motion) {
    switch (motion) {
        case HumanoidMotion::Walk:
            return 0.9F;
        case HumanoidMotion::Run:
            return 1.4F;
        case HumanoidMotion::SneakyWalk:
            return 0.7F;
        default:
            return 0.0F;
    }
}

}  // namespace

// An empty handle starts a new search on each call, so an Animator added later is still found;
// only the warning is limited to once.
Animator* HumanoidFigure::FindAnimator() const {
    if (Animator* found = animator_.get()) {
        return found;
    }
    animator_ = gameObject().GetComponentInParent<Animator>();
    if (!animator_ && !warnedNoAnimator_) {
        warnedNoAnimator_ = true;
        Log::Warning("HumanoidFigure on " + transform().HierarchyPath() +
                     ": no Animator on it or its parents; it plays Locomotion by its speed");
    }
    return animator_.get();
}

HumanoidFigure::Playing HumanoidFigure::Current() const {
    const Animator* animator = FindAnimator();
    if (animator == nullptr || animator->currentStateName().empty()) {
        // seconds_ also fills the normalised time, which Locomotion does not read.
        return {"Locomotion", seconds_, seconds_, true, 1.0F};
    }
    return PlayingOf(animator->GetCurrentAnimatorStateInfo());
}

HumanoidFigure::Playing HumanoidFigure::PlayingOf(const AnimatorStateInfo& state) {
    return {state.motion, state.normalizedTime, state.normalizedTime * state.length, state.loop,
            state.playbackSpeed};
}

HumanoidPose HumanoidFigure::PoseOf(const Playing& playing) const {
    auto motion = ParseHumanoidMotion(playing.motion);
    if (!motion) {
        if (warnedMotions_.insert(playing.motion).second) {
            Log::Warning("HumanoidFigure on " + transform().HierarchyPath() + ": no motion \"" +
                         playing.motion + "\"; it stands idle");
        }
        motion = HumanoidMotion::Idle;
    }
    // speed_ is in world metres, while the motions are tuned for the standard body: at a body
    // scale of 0.5, 2 m/s is posed as 4 m/s.
    return PoseFor(*motion, {playing.normalizedTime, playing.seconds, playing.loop, gaitPhase_,
                             speed_ / BodyScale()});
}

HumanoidPose HumanoidFigure::CurrentPose() const {
    const HumanoidPose pose = PoseOf(Current());
    // Current has just refreshed animator_ through FindAnimator, so the cached handle is enough
    // here.
    const Animator* animator = animator_.get();
    if (animator == nullptr || !animator->IsInTransition()) {
        return pose;
    }
    const float weight = Mathf::SmoothStep(0.0F, 1.0F, animator->crossFadeWeight());
    return BlendPoses(PoseOf(PlayingOf(animator->GetPreviousAnimatorStateInfo())), pose, weight);
}

float HumanoidFigure::BodyScale() const {
    // The absolute value keeps a mirrored object positive, and a scale of 0 falls back to 1
    // because callers divide by the result.
    const float scale = height / humanoid::kHeight * Mathf::Abs(transform().lossyScale().y);
    return scale > 0.0F ? scale : 1.0F;
}

void HumanoidFigure::AppendParts(std::vector<FigurePart>& out) const {
    const float scale = height / humanoid::kHeight;
    // Uses the bare height ratio, not BodyScale: localToWorldMatrix already carries the object's
    // scale, which would otherwise count twice.
    const Matrix4x4 bodyToWorld =
        transform().localToWorldMatrix() *
        Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), {scale, scale, scale});
    const HumanoidLook look{skinColor, shirtColor, trousersColor, shoeColor, hairColor, outfit};
    AppendHumanoidParts(BuildSkeleton(CurrentPose()), look, bodyToWorld, out);
}

void HumanoidFigure::OnEnable() {
    animator_.Reset();
    // Makes the next LateUpdate only record the position, so ground covered while disabled is not
    // taken for walking.
    tracking_ = false;
}

void HumanoidFigure::LateUpdate() {
    const Vector3 position = transform().position();
    Vector3 moved = position - lastPosition_;
    // Updated ahead of every early return, so movement in a skipped frame is not added to the next
    // one.
    lastPosition_ = position;
    const float deltaTime = time().deltaTime();
    // Written as a negated comparison so that NaN is turned away along with 0, before deltaTime
    // becomes a divisor.
    if (!tracking_ || !(deltaTime > 0.0F)) {
        tracking_ = true;
        return;
    }
    const Playing playing = Current();
    if (!(playing.playbackSpeed > 0.0F)) {
        return;
    }
    seconds_ += deltaTime;
    moved.y = 0.0F;
    const float scale = BodyScale();
    const float distance = moved.magnitude();
    // speed_ and gaitPhase_ keep their values through a jump, so the gait carries on from where it
    // was.
    if (distance > kTeleport * scale) {
        return;
    }
    // The exponential makes the smoothing independent of frame rate: after 0.12 s at a steady
    // speed about 63% of the gap is closed, however many frames that took.
    speed_ += (distance / deltaTime - speed_) * (1.0F - std::exp(-deltaTime / kSpeedSmoothing));
    float strides = distance / (StrideLength(speed_ / scale) * scale);
    // With almost no movement, Walk, Run and SneakyWalk step at a fixed cadence, while other
    // motions get 0 and the phase rests. Walk at playback speed 2 makes 1.8 strides a second.
    if (distance < kStill * scale) {
        const auto motion = ParseHumanoidMotion(playing.motion);
        strides = motion ? deltaTime * playing.playbackSpeed * CadenceOnTheSpot(*motion) : 0.0F;
    }
    gaitPhase_ += strides;
    // Wraps the phase: 0.98 plus 0.05 becomes 0.03.
    gaitPhase_ -= std::floor(gaitPhase_);
}

void HumanoidFigure::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("skinColor", skinColor);
    visitor.Field("shirtColor", shirtColor);
    visitor.Field("trousersColor", trousersColor);
    visitor.Field("shoeColor", shoeColor);
    visitor.Field("hairColor", hairColor);
    visitor.Field("height", height);
    NamedEnumField(visitor, "outfit", outfit, kHumanoidOutfitNames, *this);
    // Checked after the visit, so a bad height that came in through the visitor is replaced before
    // it is used for scaling.
    if (!(height > 0.0F)) {
        Log::Error("HumanoidFigure on " + transform().HierarchyPath() + ": height " +
                   std::to_string(height) + " must be above 0; using " +
                   std::to_string(humanoid::kHeight));
        height = humanoid::kHeight;
    }
}

}  // namespace engine
