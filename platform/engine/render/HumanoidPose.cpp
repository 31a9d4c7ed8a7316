/*
 * Computes the joint angles and offsets of each motion as plain functions of the input, with
 * nothing kept between calls, so the same input gives the same pose. PoseFor dispatches to one
 * function per motion: the gaits read gaitPhase, the idles and the dance read seconds, and
 * RingBell, Death and Jump follow normalised time. BlendPoses mixes two poses field by field, both
 * for Locomotion and for cross-fades between states. StrideLength ties the phase to the ground
 * covered, so it has to suit the leg swings set here. Angles are in degrees.
 */
#include "platform/engine/render/HumanoidPose.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0F * Mathf::PI;

// A sine counted in cycles: 0.25 gives 1 and 0.5 gives 0. Whole cycles make no difference, so a
// phase that wraps from 1 to 0 causes no jump.
float Wave(float cycles) {
    return std::sin(kTwoPi * cycles);
}

float Fraction(float t) {
    // Because floor rounds downwards, negative times land in range as well: -0.25 gives 0.75.
    return t - std::floor(t);
}

// Where a motion that plays once stands: repeating with a looping state, else held at its end.
float Progress(const MotionInput& input) {
    // A normalised time of 2.3 becomes 0.3 when looping and 1 when not. Exactly 1 becomes 0 when
    // looping, so such a motion should end in the pose it starts from.
    return input.loop ? Fraction(input.normalizedTime) : Mathf::Clamp01(input.normalizedTime);
}

// Callers chain several of these over one timeline and count on 0 before `from` and 1 after `to`.
float Ease(float from, float to, float t) {
    return Mathf::SmoothStep(0.0F, 1.0F, Mathf::InverseLerp(from, to, t));
}

// Rises from 0 at `from` to 1 at `peak` and falls back to 0 at `to`.
float Bump(float from, float peak, float to, float t) {
    // At `peak` itself the falling half takes over with the value 1, so the two halves meet
    // without a step.
    return t < peak ? Ease(from, peak, t) : 1.0F - Ease(peak, to, t);
}

ArmPose Swung(ArmPose arm, float swing) {
    arm.swing = swing;
    return arm;
}

HumanoidPose Idle(float seconds) {
    // The periods of 3.6 and 7.3 seconds fall back into step only after 262.8 seconds, which hides
    // the repetition.
    const float breath = Wave(seconds / 3.6F);
    const float sway = Wave(seconds / 7.3F);
    HumanoidPose pose;
    pose.shoulders = 0.008F * breath;
    pose.lean = 1.0F + 0.6F * breath;
    pose.hipsSway = 0.012F * sway;
    // Bends against the hips' sway, so the upper body stays balanced over the feet.
    pose.sideBend = -0.8F * sway;
    pose.headPitch = 2.0F;
    pose.headTilt = 1.5F * sway;
    pose.rightArm = {3.0F, 6.0F + 0.8F * breath, 0.0F, 10.0F};
    pose.leftArm = pose.rightArm;
    pose.rightLeg = {0.0F, 3.0F, 2.0F, 0.0F};
    pose.leftLeg = pose.rightLeg;
    return pose;
}

// One leg through the stride: forwards at a quarter of the phase, knee bent while it swings
// through under the body.
LegPose Stride(float phase, float swing, float knee, float baseSwing, float baseKnee) {
    // The cosine is positive while the leg travels from back to front, so the extra bend peaks at
    // phase 0 and is gone at a quarter. With Walk's numbers the knee goes from 4 to 44 degrees;
    // during the backward half it stays at baseKnee.
    return {baseSwing + swing * Wave(phase), 2.0F,
            baseKnee + knee * Mathf::Max(0.0F, std::cos(kTwoPi * phase)), 0.0F};
}

struct Gait {
    float legSwing;
    float knee;
    float armSwing;
    float elbow;
    float lean;
    float bounce;
};

HumanoidPose Stepping(float phase, const Gait& gait) {
    HumanoidPose pose;
    pose.rightLeg = Stride(phase, gait.legSwing, gait.knee, 0.0F, 4.0F);
    // Half a cycle apart from the right leg. The sum may pass 1, which the periodic functions in
    // Stride allow.
    pose.leftLeg = Stride(phase + 0.5F, gait.legSwing, gait.knee, 0.0F, 4.0F);
    const ArmPose arm{0.0F, 5.0F, 0.0F, gait.elbow};
    // Each arm swings against the leg on its own side.
    pose.rightArm = Swung(arm, -gait.armSwing * Wave(phase));
    pose.leftArm = Swung(arm, gait.armSwing * Wave(phase));
    pose.hipsTurn = -5.0F * Wave(phase);
    pose.lean = gait.lean;
    // The absolute value gives two rises per stride, highest when the legs are furthest apart.
    pose.lift = gait.bounce * Mathf::Abs(Wave(phase));
    return pose;
}

HumanoidPose Walk(float phase) {
    // The numbers follow the field order of Gait: leg swing, knee, arm swing, elbow, lean, bounce.
    // Walking has no bounce.
    return Stepping(phase, {25.0F, 40.0F, 20.0F, 15.0F, 4.0F, 0.0F});
}

HumanoidPose Run(float phase) {
    return Stepping(phase, {38.0F, 85.0F, 40.0F, 85.0F, 15.0F, 0.05F});
}

// Crouched, on tiptoe, hands held up in front.
HumanoidPose SneakyWalk(float phase) {
    HumanoidPose pose;
    pose.rightLeg = Stride(phase, 16.0F, 30.0F, 40.0F, 80.0F);
    pose.leftLeg = Stride(phase + 0.5F, 16.0F, 30.0F, 40.0F, 80.0F);
    // Stride leaves the toes at 0, so they are set afterwards.
    pose.rightLeg.toes = 20.0F;
    pose.leftLeg.toes = 20.0F;
    const ArmPose arm{0.0F, 12.0F, 0.0F, 85.0F};
    pose.rightArm = Swung(arm, 35.0F - 8.0F * Wave(phase));
    pose.leftArm = Swung(arm, 35.0F + 8.0F * Wave(phase));
    pose.lean = 22.0F;
    pose.headPitch = -12.0F;
    pose.shoulders = 0.02F;
    return pose;
}

// Idle at a standstill, walking, then running as the speed rises.
HumanoidPose Locomotion(const MotionInput& input) {
    // The speed is that of the standard body. At 0.5 m/s the pose is half Idle and half Walk, from
    // 0.9 to 2.2 it is all Walk, and at 3.0 it is half Run.
    const float walk = Mathf::InverseLerp(0.1F, 0.9F, input.speed);
    const float run = Mathf::InverseLerp(2.2F, 3.8F, input.speed);
    // Both gaits get the same phase, so their legs move together and mix without crossing.
    const HumanoidPose moving = BlendPoses(Walk(input.gaitPhase), Run(input.gaitPhase), run);
    return BlendPoses(Idle(input.seconds), moving, walk);
}

// Reaches forward, presses with a straightened arm, holds, and lowers the arm again.
HumanoidPose RingBell(const MotionInput& input) {
    const float t = Progress(input);
    // Rises to 1 by 0.3, holds until 0.75 and is back at 0 at the end, so the motion starts and
    // ends in the Idle pose and can loop without a jump.
    const float reach = Ease(0.0F, 0.3F, t) * (1.0F - Ease(0.75F, 1.0F, t));
    const float press = Bump(0.3F, 0.42F, 0.55F, t);
    HumanoidPose pose = Idle(input.seconds);
    const ArmPose rest = pose.rightArm;
    // The press peaks at 0.42, where the elbow opens from 30 to 5 degrees.
    const ArmPose reaching{80.0F, 0.0F, 0.0F, 30.0F - 25.0F * press};
    pose.rightArm = {Mathf::Lerp(rest.swing, reaching.swing, reach),
                     Mathf::Lerp(rest.spread, reaching.spread, reach), 0.0F,
                     Mathf::Lerp(rest.elbow, reaching.elbow, reach)};
    // Added to Idle's own values and scaled by reach, so the lean fades out as the arm comes down.
    pose.lean += (6.0F + 4.0F * press) * reach;
    pose.headPitch -= 8.0F * reach;
    return pose;
}

HumanoidPose SadIdle(float seconds) {
    const float breath = Wave(seconds / 5.0F);
    HumanoidPose pose;
    pose.headPitch = 32.0F + 2.0F * breath;
    pose.shoulders = -0.045F + 0.005F * breath;
    pose.lean = 12.0F;
    pose.hipsSway = 0.008F * Wave(seconds / 9.0F);
    pose.rightArm = {4.0F, 1.0F, 0.0F, 6.0F};
    pose.leftArm = pose.rightArm;
    pose.rightLeg = {0.0F, 2.0F, 6.0F, 0.0F};
    pose.leftLeg = pose.rightLeg;
    return pose;
}

// Two beats a second: knees bounce on every beat, hips swing on every other one, arms waving
// above the head.
HumanoidPose SillyDance(float seconds) {
    const float beat = seconds * 2.0F;
    // Half the beat rate, so one full swing of the hips takes two beats, or one second.
    const float swing = Wave(beat / 2.0F);
    const float bounce = 0.5F + 0.5F * std::cos(kTwoPi * beat);
    HumanoidPose pose;
    pose.lift = 0.04F * Mathf::Max(0.0F, Wave(beat));
    pose.hipsSway = 0.07F * swing;
    pose.hipsTurn = 12.0F * swing;
    pose.sideBend = -8.0F * swing;
    pose.headTilt = 10.0F * swing;
    const float knee = 18.0F + 14.0F * bounce;
    // The knee bends between 18 and 32 degrees, deepest on the beat. The thigh swings by half the
    // knee angle, which keeps the foot roughly below the hip.
    pose.rightLeg = {knee * 0.5F, 6.0F, knee, 0.0F};
    pose.leftLeg = pose.rightLeg;
    pose.rightArm = {15.0F, 145.0F + 15.0F * Wave(beat), 0.0F, 35.0F + 15.0F * Wave(beat)};
    // The signs are opposite to the right arm's, so one arm rises while the other sinks.
    pose.leftArm = {15.0F, 145.0F - 15.0F * Wave(beat), 0.0F, 35.0F - 15.0F * Wave(beat)};
    return pose;
}

// Fists on the hips, chin up, one foot tapping.
HumanoidPose AngryIdle(float seconds) {
    // Cutting off the negative half of the wave leaves the foot on the ground for half of each
    // tap.
    const float tap = Mathf::Max(0.0F, Wave(seconds * 2.2F));
    HumanoidPose pose;
    pose.lean = -3.0F;
    pose.headPitch = -6.0F;
    pose.shoulders = 0.02F + 0.01F * Wave(seconds / 1.8F);
    pose.rightArm = {-8.0F, 45.0F, 90.0F, 110.0F};
    pose.leftArm = pose.rightArm;
    pose.leftLeg = {0.0F, 6.0F, 2.0F, 0.0F};
    pose.rightLeg = {8.0F * tap, 6.0F, 2.0F + 16.0F * tap, 0.0F};
    return pose;
}

// Buckles, topples over backwards faster and faster, and lies flat on the back, arms out. The
// fall never repeats, whatever the state's loop setting.
HumanoidPose Death(const MotionInput& input) {
    const float t = Mathf::Clamp01(input.normalizedTime);
    const float buckle = Ease(0.0F, 0.25F, t);
    // Squared below, so the fall speeds up: at 0.5 this is 0.5 and the body has tipped only 22.5
    // of its 90 degrees; it is down at 0.85.
    const float falling = Mathf::InverseLerp(0.15F, 0.85F, t);
    const float settled = Ease(0.8F, 1.0F, t);
    // Buckling is complete by 0.25 and straightens out again from 0.8 to 1, so the body ends up
    // flat.
    const float bent = buckle * (1.0F - settled);
    HumanoidPose pose;
    pose.fall = 90.0F * falling * falling;
    // Ends at half the drawn torso's depth of 0.22, so that the lying body rests on the ground and
    // is not sunk into it.
    pose.lift = 0.11F * falling * falling;
    pose.lean = -10.0F * bent;
    pose.headPitch = -20.0F * bent;
    pose.rightArm = {30.0F * bent, 20.0F + 55.0F * falling, 0.0F, 10.0F + 25.0F * bent};
    pose.leftArm = pose.rightArm;
    pose.rightLeg = {17.0F * bent, 4.0F + 4.0F * settled, 35.0F * bent, 0.0F};
    pose.leftLeg = pose.rightLeg;
    return pose;
}

// Crouches, springs up with the arms thrown high, tucks the legs in the air and lands in a
// crouch.
HumanoidPose Jump(const MotionInput& input) {
    const float t = Progress(input);
    const float air = Mathf::InverseLerp(0.3F, 0.8F, t);
    // Confined to the flight and back at 0 at both ends, so the tuck joins the crouches smoothly.
    const float airborne = t > 0.3F && t < 0.8F ? std::sin(Mathf::PI * air) : 0.0F;
    // The first crouch ends at 0.3, just as the lift begins. The landing one is 0.7 as deep and
    // starts at 0.78, shortly before touchdown at 0.8.
    const float crouch = Mathf::Max(Bump(0.0F, 0.2F, 0.3F, t), 0.7F * Bump(0.78F, 0.86F, 1.0F, t));
    HumanoidPose pose;
    // A parabola like that of a thrown body, highest at 0.45 halfway through the flight, when t is
    // 0.55.
    pose.lift = 0.45F * 4.0F * air * (1.0F - air);
    pose.lean = 20.0F * crouch;
    const LegPose leg{35.0F * crouch + 30.0F * airborne, 3.0F, 70.0F * crouch + 50.0F * airborne,
                      10.0F * airborne};
    pose.rightLeg = leg;
    pose.leftLeg = leg;
    const ArmPose arm{-35.0F * crouch + 150.0F * airborne, 10.0F, 0.0F, 20.0F};
    pose.rightArm = arm;
    pose.leftArm = arm;
    return pose;
}

// Tense, knees soft, head turning from side to side.
HumanoidPose Alert(float seconds) {
    const float look = Wave(seconds / 2.6F);
    HumanoidPose pose;
    pose.headTurn = 55.0F * look;
    pose.hipsTurn = 8.0F * look;
    pose.headPitch = -3.0F;
    pose.shoulders = 0.025F;
    pose.lean = 6.0F;
    pose.rightArm = {10.0F, 14.0F, 0.0F, 25.0F};
    pose.leftArm = pose.rightArm;
    pose.rightLeg = {6.0F, 8.0F, 12.0F, 0.0F};
    pose.leftLeg = pose.rightLeg;
    return pose;
}

HumanoidPose Talk(float seconds) {
    const float gesture = Wave(seconds * 0.8F);
    // Starting from Idle keeps the legs, breathing and sway going; the arms are replaced, while
    // the head movements are added on top.
    HumanoidPose pose = Idle(seconds);
    pose.rightArm = {35.0F + 12.0F * gesture, 10.0F, 20.0F, 75.0F + 10.0F * gesture};
    pose.leftArm = {20.0F - 8.0F * gesture, 8.0F, 10.0F, 60.0F};
    // Runs at twice the rate of the gesture, so the head nods twice for each sweep of the arms.
    pose.headPitch += 3.0F * Wave(seconds * 1.6F);
    pose.headTilt += 4.0F * gesture;
    return pose;
}

HumanoidPose Waving(float seconds) {
    const float wave = Wave(seconds * 1.8F);
    HumanoidPose pose = Idle(seconds);
    // Only the right arm is replaced; its spread swings between 138 and 162 degrees, 1.8 times a
    // second.
    pose.rightArm = {10.0F, 150.0F + 12.0F * wave, 0.0F, 25.0F + 15.0F * wave};
    pose.headTilt += 5.0F;
    return pose;
}

LegPose Mix(const LegPose& a, const LegPose& b, float t) {
    // Values are listed by position, so their order must follow the fields of LegPose; the same
    // goes for ArmPose below.
    return {Mathf::Lerp(a.swing, b.swing, t), Mathf::Lerp(a.spread, b.spread, t),
            Mathf::Lerp(a.knee, b.knee, t), Mathf::Lerp(a.toes, b.toes, t)};
}

ArmPose Mix(const ArmPose& a, const ArmPose& b, float t) {
    return {Mathf::Lerp(a.swing, b.swing, t), Mathf::Lerp(a.spread, b.spread, t),
            Mathf::Lerp(a.twist, b.twist, t), Mathf::Lerp(a.elbow, b.elbow, t)};
}

}  // namespace

std::optional<HumanoidMotion> ParseHumanoidMotion(std::string_view name) {
    for (std::size_t i = 0; i < kHumanoidMotionNames.size(); ++i) {
        if (kHumanoidMotionNames[i] == name) {
            // The index becomes the enum value, so kHumanoidMotionNames must keep the order of
            // HumanoidMotion. The match is exact, including case.
            return static_cast<HumanoidMotion>(i);
        }
    }
    return std::nullopt;
}

HumanoidPose PoseFor(HumanoidMotion motion, const MotionInput& input) {
    switch (motion) {
        case HumanoidMotion::Idle:
            return Idle(input.seconds);
        case HumanoidMotion::Locomotion:
            return Locomotion(input);
        case HumanoidMotion::Walk:
            return Walk(input.gaitPhase);
        case HumanoidMotion::Run:
            return Run(input.gaitPhase);
        case HumanoidMotion::SneakyWalk:
            return SneakyWalk(input.gaitPhase);
        case HumanoidMotion::RingBell:
            return RingBell(input);
        case HumanoidMotion::SadIdle:
            return SadIdle(input.seconds);
        case HumanoidMotion::SillyDance:
            return SillyDance(input.seconds);
        case HumanoidMotion::AngryIdle:
            return AngryIdle(input.seconds);
        case HumanoidMotion::Death:
            return Death(input);
        case HumanoidMotion::Jump:
            return Jump(input);
        case HumanoidMotion::Alert:
            return Alert(input.seconds);
        case HumanoidMotion::Talk:
            return Talk(input.seconds);
        case HumanoidMotion::Wave:
            return Waving(input.seconds);
    }
    // Reached only by a value that has no case above. Without a default label, compilers can warn
    // when a new motion is not handled.
    return Idle(input.seconds);
}

// At t 0 the result is a, at 1 it is b. A field added to HumanoidPose must be mixed here too, or
// blended poses show its default.
HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t) {
    const auto mix = [t](float from, float to) { return Mathf::Lerp(from, to, t); };
    HumanoidPose pose;
    pose.lift = mix(a.lift, b.lift);
    pose.fall = mix(a.fall, b.fall);
    pose.hipsSway = mix(a.hipsSway, b.hipsSway);
    pose.hipsTurn = mix(a.hipsTurn, b.hipsTurn);
    pose.lean = mix(a.lean, b.lean);
    pose.sideBend = mix(a.sideBend, b.sideBend);
    pose.shoulders = mix(a.shoulders, b.shoulders);
    pose.headPitch = mix(a.headPitch, b.headPitch);
    pose.headTurn = mix(a.headTurn, b.headTurn);
    pose.headTilt = mix(a.headTilt, b.headTilt);
    pose.leftArm = Mix(a.leftArm, b.leftArm, t);
    pose.rightArm = Mix(a.rightArm, b.rightArm, t);
    pose.leftLeg = Mix(a.leftLeg, b.leftLeg, t);
    pose.rightLeg = Mix(a.rightLeg, b.rightLeg, t);
    return pose;
}

float StrideLength(float speed) {
    return Mathf::Lerp(1.45F, 2.3F, Mathf::InverseLerp(1.0F, 3.8F, speed));
}

}  // namespace engine
