#pragma once

// The joints of a 1.8 m humanoid in a pose, in the figure's own space: facing +Z, Y up, the
// lowest point of its shoes on the ground (y 0) before the pose's lift and fall. Each bone
// starts at its joint and hangs along its rotation's -Y (the head, torso and hips point up).

#include <array>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/HumanoidPose.h"

namespace engine {

// Body measurements in metres for the 1.8 m figure.
namespace humanoid {
inline constexpr float kHeight = 1.8F;
inline constexpr float kUpperArm = 0.29F;
inline constexpr float kForearm = 0.26F;
inline constexpr float kHandReach = 0.05F;  // wrist to the middle of the hand
inline constexpr float kThigh = 0.44F;
inline constexpr float kShin = 0.42F;
inline constexpr float kTorso = 0.5F;
inline constexpr float kHeadRise = 0.14F;  // neck to the middle of the head
inline constexpr Vector3 kShoeSize{0.11F, 0.08F, 0.26F};
inline constexpr Vector3 kShoeOffset{0.0F, -0.04F, 0.05F};  // ankle to the middle of the shoe
}  // namespace humanoid

struct Bone {
    Vector3 start;
    Quaternion rotation;
};

// Sides are indexed 0 for the left, 1 for the right.
struct HumanoidSkeleton {
    Bone hips;   // between the hip joints
    Bone torso;  // base of the spine
    Bone head;   // the neck
    Vector3 headCentre;
    std::array<Bone, 2> upperArm;  // from the shoulder
    std::array<Bone, 2> forearm;   // from the elbow
    std::array<Vector3, 2> hand;   // middle of the hand
    std::array<Bone, 2> thigh;     // from the hip joint
    std::array<Bone, 2> shin;      // from the knee
    std::array<Bone, 2> foot;      // from the ankle, level when the toes are not tipped
};

HumanoidSkeleton BuildSkeleton(const HumanoidPose& pose);

}  // namespace engine
