/*
 * Checks the poses as pure functions, with no engine or scene: a motion and its input give a pose,
 * the pose gives a skeleton, and the tests measure the joints. Some checks hold across all
 * motions, such as limbs no longer than their bones; others look for the gesture a motion is named
 * after. Side 1 is the right one, z points forwards and y up, with the ground at zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/render/HumanoidPose.h"
#include "platform/engine/render/HumanoidSkeleton.h"

using engine::BuildSkeleton;
using engine::HumanoidMotion;
using engine::HumanoidSkeleton;
using engine::MotionInput;
using engine::Vector3;

namespace {

namespace body = engine::humanoid;

// The furthest a hand can be from its shoulder, with the arm straight. A greater distance means
// that the arm has been torn apart.
constexpr float kArmReach = body::kUpperArm + body::kForearm + body::kHandReach;
constexpr float kLegReach = body::kThigh + body::kShin;

HumanoidSkeleton Posed(HumanoidMotion motion, MotionInput input) {
    return BuildSkeleton(engine::PoseFor(motion, input));
}

// Passes one value both as normalized time and as seconds, as if the state lasted exactly one
// second. The gait phase and speed default to zero, so tests of motions that don't walk can leave
// them out.
HumanoidSkeleton At(HumanoidMotion motion, float normalizedTime, float gaitPhase = 0.0F,
                    float speed = 0.0F) {
    return Posed(motion, {normalizedTime, normalizedTime, true, gaitPhase, speed});
}

float Distance(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}

// The names are indexed by the enum's value, so the table and the enum must keep the same order.
std::string NameOf(HumanoidMotion motion) {
    return std::string(engine::kHumanoidMotionNames[static_cast<std::size_t>(motion)]);
}

// Samples each motion at several times, including the very end of a cycle and 2.55, well into a
// third one. The gait phase is tied to the time by a different factor, so the two don't run in
// step, and it also goes past 1: 2.55 gives 1.785.
TEST(HumanoidPose, EveryMotionKeepsItsPartsAttachedAndItsFeetOffTheGround) {
    for (std::size_t m = 0; m < engine::kHumanoidMotionNames.size(); ++m) {
        const auto motion = static_cast<HumanoidMotion>(m);
        for (float t : {0.0F, 0.13F, 0.29F, 0.42F, 0.61F, 0.77F, 0.9F, 1.0F, 2.55F}) {
            for (float speed : {0.0F, 1.4F, 4.5F}) {
                const HumanoidSkeleton pose = At(motion, t, t * 0.7F, speed);
                const std::string where = NameOf(motion) + " at " + std::to_string(t);
                for (std::size_t side = 0; side < 2; ++side) {
                    // Reach is only an upper bound, as a bent limb brings its end closer. The
                    // small margin absorbs rounding when the limb is fully stretched.
                    EXPECT_LE(Distance(pose.hand[side], pose.upperArm[side].start),
                              kArmReach + 1e-4F)
                        << where;
                    EXPECT_LE(Distance(pose.foot[side].start, pose.thigh[side].start),
                              kLegReach + 1e-4F)
                        << where;
                    EXPECT_NEAR(Distance(pose.upperArm[side].start, pose.torso.start), 0.49F, 0.06F)
                        << where << ": the shoulder stays on the torso";
                }
                EXPECT_NEAR(Distance(pose.headCentre, pose.torso.start), 0.63F, 0.05F) << where;
                EXPECT_LT(Distance(pose.torso.start, pose.hips.start), 0.1F) << where;
                // Death ends lying down, so standing heights don't apply to it. For the others the
                // lower ankle counts, which lets one foot lift freely; the limit of 0.6 leaves
                // room for the jump.
                if (motion != HumanoidMotion::Death) {
                    const float lowestAnkle = std::min(pose.foot[0].start.y, pose.foot[1].start.y);
                    EXPECT_GE(lowestAnkle, 0.02F) << where << ": feet above the ground";
                    EXPECT_LE(lowestAnkle, 0.6F) << where << ": and not floating off";
                }
            }
        }
    }
}

// A quarter of the way through a stride the right foot leads, and at three quarters the left one
// does. The first three motions get a speed of zero and must stride from the phase alone, whereas
// Locomotion needs a speed to choose its gait.
TEST(HumanoidPose, GaitsPutTheFeetForwardInTurnWithThePhase) {
    struct Case {
        HumanoidMotion motion;
        float speed;
    };
    for (const Case& c :
         {Case{HumanoidMotion::Walk, 0.0F}, Case{HumanoidMotion::Run, 0.0F},
          Case{HumanoidMotion::SneakyWalk, 0.0F}, Case{HumanoidMotion::Locomotion, 1.4F}}) {
        const HumanoidSkeleton first = At(c.motion, 0.0F, 0.25F, c.speed);
        const HumanoidSkeleton second = At(c.motion, 0.0F, 0.75F, c.speed);
        EXPECT_GT(first.foot[1].start.z - first.foot[0].start.z, 0.2F) << NameOf(c.motion);
        EXPECT_GT(second.foot[0].start.z - second.foot[1].start.z, 0.2F) << NameOf(c.motion);
        // The right foot leads here, so the right hand has to be behind the left.
        EXPECT_LT(first.hand[1].z, first.hand[0].z) << NameOf(c.motion) << ": arms swing against";
    }
}

TEST(HumanoidPose, LocomotionStandsWalksAndRunsBySpeed) {
    // Time and phase are the same in all three, so any difference comes from the speed. Phase 0.25
    // is where the feet are apart, which makes the stride easy to measure.
    const HumanoidSkeleton standing = At(HumanoidMotion::Locomotion, 0.3F, 0.25F, 0.0F);
    const HumanoidSkeleton walking = At(HumanoidMotion::Locomotion, 0.3F, 0.25F, 1.4F);
    const HumanoidSkeleton running = At(HumanoidMotion::Locomotion, 0.3F, 0.25F, 4.5F);
    // Signed: positive when the right foot is ahead, so feet in the wrong order fail the walking
    // check too.
    const auto stride = [](const HumanoidSkeleton& s) {
        return s.foot[1].start.z - s.foot[0].start.z;
    };
    EXPECT_LT(std::abs(stride(standing)), 0.05F);
    EXPECT_GT(stride(walking), 0.3F);
    EXPECT_GT(stride(running), stride(walking) + 0.1F);
    EXPECT_GT(running.headCentre.z, walking.headCentre.z + 0.08F) << "a runner leans forwards";
}

TEST(HumanoidPose, SneakingCrouchesLowerThanWalking) {
    // Both motions are compared at the same phase, so the rise and fall of the hips within a
    // stride can't blur the result.
    for (float phase : {0.0F, 0.25F, 0.5F, 0.8F}) {
        const float sneaking = At(HumanoidMotion::SneakyWalk, 0.0F, phase).hips.start.y;
        const float walking = At(HumanoidMotion::Walk, 0.0F, phase).hips.start.y;
        EXPECT_LT(sneaking, walking - 0.08F) << "phase " << phase;
    }
}

TEST(HumanoidPose, DeathFallsBackwardsAndLiesStill) {
    const HumanoidSkeleton upright = At(HumanoidMotion::Death, 0.0F);
    EXPECT_GT(upright.headCentre.y, 1.5F);
    // Time 1 is the end of the fall. The later values lie beyond it, and one that wrapped round
    // would bring the figure upright again: 3.0 would restart at 0.
    for (float t : {1.0F, 3.0F, 7.5F}) {
        const HumanoidSkeleton lying = At(HumanoidMotion::Death, t);
        EXPECT_LT(lying.headCentre.y, 0.3F) << t << ": the head on the ground";
        EXPECT_LT(lying.headCentre.z, -1.3F) << t << ": fallen backwards";
        EXPECT_LT(lying.hips.start.y, 0.3F) << t;
        EXPECT_FLOAT_EQ(lying.headCentre.z, At(HumanoidMotion::Death, 1.0F).headCentre.z)
            << "it does not get up again, even in a looping state";
    }
}

// A table of gestures, each with the moment at which it shows and a condition on the skeleton.
// Where a gesture is only visible by comparison, such as slumping or crouching, the condition
// measures it against an idle figure.
TEST(HumanoidPose, MotionsShowWhatTheyAreNamedFor) {
    const HumanoidSkeleton idle = At(HumanoidMotion::Idle, 0.4F);
    struct Case {
        HumanoidMotion motion;
        float time;
        std::string expectation;
        // Some conditions capture the idle skeleton and others capture nothing; std::function lets
        // both kinds sit in one table. The captured skeleton is a local that outlives the loop
        // below.
        std::function<bool(const HumanoidSkeleton&)> holds;
    };
    const Case cases[] = {
        {HumanoidMotion::RingBell, 0.42F, "the right hand pressed out in front of the chest",
         [](const HumanoidSkeleton& s) {
             // The hand has to be well in front of the torso and at chest height, while the left
             // one stays back, so raising both arms would fail.
             return s.hand[1].z > s.torso.start.z + 0.35F && s.hand[1].y > 1.1F &&
                    s.hand[0].z < 0.15F;
         }},
        {HumanoidMotion::RingBell, 0.0F, "the arm still down before reaching",
         [](const HumanoidSkeleton& s) { return s.hand[1].y < 1.0F; }},
        {HumanoidMotion::SadIdle, 0.4F, "the head hanging and the shoulders slumped",
         [&idle](const HumanoidSkeleton& s) {
             return s.headCentre.y < idle.headCentre.y - 0.04F &&
                    s.upperArm[0].start.y < idle.upperArm[0].start.y - 0.03F;
         }},
        {HumanoidMotion::SillyDance, 0.3F, "both hands above the head",
         [](const HumanoidSkeleton& s) {
             // The lower of the two hands is tested, so one raised arm isn't enough.
             return std::min(s.hand[0].y, s.hand[1].y) > s.headCentre.y;
         }},
        {HumanoidMotion::AngryIdle, 0.4F, "fists on the hips",
         [](const HumanoidSkeleton& s) {
             return Distance(s.hand[0], s.hips.start) < 0.3F &&
                    Distance(s.hand[1], s.hips.start) < 0.3F;
         }},
        {HumanoidMotion::Jump, 0.55F, "in the air",
         [](const HumanoidSkeleton& s) {
             // The lower foot decides, so standing on one leg doesn't count as a jump.
             return std::min(s.foot[0].start.y, s.foot[1].start.y) > 0.3F;
         }},
        {HumanoidMotion::Jump, 0.15F, "crouched before the jump",
         [&idle](const HumanoidSkeleton& s) { return s.hips.start.y < idle.hips.start.y - 0.1F; }},
        {HumanoidMotion::Wave, 0.3F, "the right hand up by the head",
         [](const HumanoidSkeleton& s) { return s.hand[1].y > s.headCentre.y - 0.1F; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds(At(c.motion, c.time))) << NameOf(c.motion) << ": " << c.expectation;
    }
}

TEST(HumanoidPose, AlertLooksToOneSideAndThenTheOther) {
    const auto gaze = [](float seconds) {
        const HumanoidSkeleton s = At(HumanoidMotion::Alert, seconds);
        // The sideways part of the direction the face points in: positive to the right, negative
        // to the left. For a level head it is the sine of the turn, so 0.6 means about 37 degrees.
        return (s.head.rotation * Vector3::forward()).x;
    };
    EXPECT_GT(gaze(0.65F), 0.6F);
    EXPECT_LT(gaze(1.95F), -0.6F);
}

TEST(HumanoidPose, MotionsAreKnownByTheirNamesOnly) {
    for (std::size_t m = 0; m < engine::kHumanoidMotionNames.size(); ++m) {
        // Looks up each name and expects its own index back, which ties the parser, the table and
        // the enum's order together.
        EXPECT_EQ(engine::ParseHumanoidMotion(engine::kHumanoidMotionNames[m]),
                  static_cast<HumanoidMotion>(m));
    }
    EXPECT_FALSE(engine::ParseHumanoidMotion("Moonwalk"));
    // Differs from a known name only in its case, so matching must be exact.
    EXPECT_FALSE(engine::ParseHumanoidMotion("idle"));
    EXPECT_FALSE(engine::ParseHumanoidMotion(""));
}

}  // namespace
