/*
 * Turns a pose's angles into joint positions by working outwards from the hips: torso and legs
 * start from the hips, head and arms from the torso. Rotations multiply down each chain, except
 * that the feet take theirs straight from the hips. Parents have to be placed before their
 * children. The figure is built with its hips at a fixed height, then shifted so that its lowest
 * sole corner is at y 0, and last tipped and lifted.
 */
#include "platform/engine/render/HumanoidSkeleton.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

using humanoid::kForearm;
using humanoid::kHandReach;
using humanoid::kHeadRise;
using humanoid::kShin;
using humanoid::kShoeOffset;
using humanoid::kShoeSize;
using humanoid::kThigh;
using humanoid::kUpperArm;

// The 0.08 is the ankle's height above the sole (shoe offset 0.04 plus half the shoe's height of
// 0.08), so straight legs put the soles at y 0.
constexpr float kHipHeight = kThigh + kShin + 0.08F;
constexpr float kSpineRise = 0.08F;
constexpr float kShoulderRise = 0.44F;
constexpr float kShoulderHalfWidth = 0.2F;
constexpr float kNeckRise = 0.49F;
constexpr float kHipHalfWidth = 0.1F;
constexpr std::array<float, 2> kSides = {-1.0F, 1.0F};

// Positive swings move a hanging bone forwards; rotations about X tip +Y towards +Z.
Quaternion Pitch(float degrees) {
    return Quaternion::Euler(degrees, 0.0F, 0.0F);
}

// A positive angle moves a hanging bone towards +X, which is outwards for the right limb; the left
// one needs the opposite sign.
Quaternion Roll(float degrees) {
    return Quaternion::Euler(0.0F, 0.0F, degrees);
}

Quaternion Yaw(float degrees) {
    return Quaternion::Euler(0.0F, degrees, 0.0F);
}

Vector3 Down(float length) {
    return {0.0F, -length, 0.0F};
}

void PlaceArm(HumanoidSkeleton& body, std::size_t index, const ArmPose& arm, float shrug) {
    const float side = kSides[index];
    const Bone& torso = body.torso;
    const Vector3 shoulder = torso.start + torso.rotation * Vector3{side * kShoulderHalfWidth,
                                                                    kShoulderRise + shrug, 0.0F};
    // The rightmost turn acts first: the twist spins the arm about its own length, which leaves
    // the elbow in place and only changes the plane the forearm bends in; swing and spread then
    // aim the arm.
    const Quaternion upper =
        torso.rotation * Roll(side * arm.spread) * Pitch(-arm.swing) * Yaw(-side * arm.twist);
    const Vector3 elbow = shoulder + upper * Down(kUpperArm);
    const Quaternion lower = upper * Pitch(-arm.elbow);
    body.upperArm[index] = {shoulder, upper};
    body.forearm[index] = {elbow, lower};
    body.hand[index] = elbow + lower * Down(kForearm + kHandReach);
}

void PlaceLeg(HumanoidSkeleton& body, std::size_t index, const LegPose& leg) {
    const float side = kSides[index];
    const Bone& hips = body.hips;
    const Vector3 hip = hips.start + hips.rotation * Vector3{side * kHipHalfWidth, 0.0F, 0.0F};
    const Quaternion thigh = hips.rotation * Roll(side * leg.spread) * Pitch(-leg.swing);
    const Vector3 knee = hip + thigh * Down(kThigh);
    const Quaternion shin = thigh * Pitch(leg.knee);
    body.thigh[index] = {hip, thigh};
    body.shin[index] = {knee, shin};
    // The foot leaves out the thigh's and shin's angles, so the sole stays level however the leg
    // bends.
    body.foot[index] = {knee + shin * Down(kShin), hips.rotation * Pitch(leg.toes)};
}

// The lowest of the soles' corners.
float SoleHeight(const HumanoidSkeleton& body) {
    float lowest = std::numeric_limits<float>::max();
    for (const Bone& foot : body.foot) {
        for (float x : {-0.5F, 0.5F}) {
            for (float z : {-0.5F, 0.5F}) {
                const Vector3 corner = kShoeOffset + Vector3::Scale(kShoeSize, {x, -0.5F, z});
                lowest = std::min(lowest, (foot.start + foot.rotation * corner).y);
            }
        }
    }
    return lowest;
}

// Turns about the origin first, then shifts. The turn goes on the left of each rotation because it
// acts in the figure's space, not the bone's.
void Move(HumanoidSkeleton& body, Quaternion turn, Vector3 offset) {
    const auto place = [&](Vector3& point) { point = turn * point + offset; };
    const auto carry = [&](Bone& bone) {
        place(bone.start);
        bone.rotation = turn * bone.rotation;
    };
    carry(body.hips);
    carry(body.torso);
    carry(body.head);
    place(body.headCentre);
    for (std::size_t i = 0; i < 2; ++i) {
        carry(body.upperArm[i]);
        carry(body.forearm[i]);
        place(body.hand[i]);
        carry(body.thigh[i]);
        carry(body.shin[i]);
        carry(body.foot[i]);
    }
}

}  // namespace

HumanoidSkeleton BuildSkeleton(const HumanoidPose& pose) {
    HumanoidSkeleton body;
    const Quaternion hips = Yaw(pose.hipsTurn);
    body.hips = {{pose.hipsSway, kHipHeight, 0.0F}, hips};
    const Quaternion torso = hips * Roll(-pose.sideBend) * Pitch(pose.lean);
    body.torso = {body.hips.start + hips * Vector3{0.0F, kSpineRise, 0.0F}, torso};
    const Quaternion head =
        torso * Yaw(pose.headTurn) * Pitch(pose.headPitch) * Roll(-pose.headTilt);
    // The neck rises by half the shrug: shoulders at 0.04 lift it by 0.02.
    body.head = {body.torso.start + torso * Vector3{0.0F, kNeckRise + pose.shoulders * 0.5F, 0.0F},
                 head};
    body.headCentre = body.head.start + head * Vector3{0.0F, kHeadRise, 0.01F};
    PlaceArm(body, 0, pose.leftArm, pose.shoulders);
    PlaceArm(body, 1, pose.rightArm, pose.shoulders);
    PlaceLeg(body, 0, pose.leftLeg);
    PlaceLeg(body, 1, pose.rightLeg);
    // With both thighs swung 90 degrees and both knees bent 90, the soles are at 0.44, so the
    // whole body drops by 0.44.
    Move(body, Quaternion::identity(), {0.0F, -SoleHeight(body), 0.0F});
    // Follows the grounding so that the fall pivots at ground level; the lift is added after the
    // turn and so stays vertical.
    Move(body, Pitch(-pose.fall), {0.0F, pose.lift, 0.0F});
    return body;
}

}  // namespace engine
