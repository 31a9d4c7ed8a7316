#pragma once

// Procedural poses of a humanoid figure: each motion a scene's animator state names is a pure
// function of how far the state has played, the gait phase and the figure's speed. Angles are in
// degrees, lengths in metres of a 1.8 m tall body; HumanoidSkeleton turns a pose into joints.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class HumanoidMotion {
    Idle,
    Locomotion,
    Walk,
    Run,
    SneakyWalk,
    RingBell,
    SadIdle,
    SillyDance,
    AngryIdle,
    Death,
    Jump,
    Alert,
    Talk,
    Wave
};

inline constexpr std::array<std::string_view, 14> kHumanoidMotionNames = {
    "Idle",       "Locomotion", "Walk",  "Run",  "SneakyWalk", "RingBell", "SadIdle",
    "SillyDance", "AngryIdle",  "Death", "Jump", "Alert",      "Talk",     "Wave"};

std::optional<HumanoidMotion> ParseHumanoidMotion(std::string_view name);

// Left and right limbs share these; a positive spread or twist is away from the body's middle
// on either side.
struct ArmPose {
    float swing = 0.0F;   // forwards from hanging down
    float spread = 0.0F;  // outwards to the side
    float twist = 0.0F;   // turns the elbow's bend inwards, towards the body
    float elbow = 0.0F;   // bend of the forearm forwards
};

struct LegPose {
    float swing = 0.0F;   // thigh forwards
    float spread = 0.0F;  // thigh outwards
    float knee = 0.0F;    // shin bent backwards
    float toes = 0.0F;    // foot tipped toes-down (on tiptoe)
};

struct HumanoidPose {
    float lift = 0.0F;       // metres the body rises above its feet on the ground
    float fall = 0.0F;       // whole body tipped over backwards about the feet
    float hipsSway = 0.0F;   // metres to the right
    float hipsTurn = 0.0F;   // about the vertical, to the right
    float lean = 0.0F;       // upper body forwards
    float sideBend = 0.0F;   // upper body to the right
    float shoulders = 0.0F;  // metres of shrug (below 0: slumped)
    float headPitch = 0.0F;  // chin down
    float headTurn = 0.0F;   // looking right
    float headTilt = 0.0F;   // ear towards the right shoulder
    ArmPose leftArm;
    ArmPose rightArm;
    LegPose leftLeg;
    LegPose rightLeg;
};

struct MotionInput {
    // Runs of the state's length played (see AnimatorStateInfo), and the same in seconds.
    float normalizedTime = 0.0F;
    float seconds = 0.0F;
    // Whether the state repeats; a motion that does not play once and hold restarts with it.
    bool loop = true;
    // 0 to 1 over one stride (a step of each foot), advanced by distance walked.
    float gaitPhase = 0.0F;
    // Metres per second the figure moves over the ground.
    float speed = 0.0F;
};

HumanoidPose PoseFor(HumanoidMotion motion, const MotionInput& input);

// Every angle and offset moved from a towards b by t (0 to 1).
HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t);

// Metres of one stride at this speed, for a 1.8 m body: how far the gait phase travels per run.
float StrideLength(float speed);

}  // namespace engine
