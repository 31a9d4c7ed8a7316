/*
 * Spawns a hero from a JSON template, moves its root by hand, steps the engine and inspects what
 * the figure on its child makes of that. The figure is read in three ways: its gait phase, its
 * current pose turned into a skeleton, and the coloured parts it appends for drawing. The Animator
 * on the root decides which motion the pose shows, so tests steer it through triggers, its speed
 * or a direct Play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/HumanoidFigure.h"
#include "platform/engine/render/HumanoidSkeleton.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

using engine::Animator;
using engine::Color;
using engine::FigurePart;
using engine::HumanoidFigure;
using engine::HumanoidOutfit;
using engine::HumanoidSkeleton;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0F / 60.0F;

// Both triggers lead to the same dance, but only DanceSlowly gives a fade duration, so the other
// one cuts. No transition leads to Mystery, so a test has to play it by name; its motion is one
// the figure doesn't know.
constexpr const char* kController = R"({"asset": "AnimatorController", "fields": {
    "parameters": [{"name": "DanceSlowly", "type": "Trigger"},
                   {"name": "DanceAtOnce", "type": "Trigger"}],
    "states": [{"name": "Moving", "motion": "Locomotion"}, {"name": "Dance", "motion": "SillyDance"},
               {"name": "Mystery", "motion": "Moonwalk", "length": 2}],
    "transitions": [
        {"from": "AnyState", "to": "Dance", "conditions": [{"parameter": "DanceSlowly"}],
         "duration": 0.3},
        {"from": "AnyState", "to": "Dance", "conditions": [{"parameter": "DanceAtOnce"}]}]}})";

// The character's root carries the Animator; the figure sits on its "Visual" child.
constexpr const char* kHero = R"({"name": "Hero", "components": [
        {"type": "Animator", "fields": {"controller": {"asset": "HeroAnimator"}}}],
    "children": [{"name": "Visual", "components": [{"type": "HumanoidFigure", "fields": {
        "skinColor": "#FFCC99", "shirtColor": "#0000FF", "trousersColor": "#202020",
        "shoeColor": "#000000", "hairColor": "#FF0000", "outfit": "Casual"}}]}]})";

// References into one spawned hero, valid only while that object lives. Position and rotation are
// set on the root, while the figure sits on a child and has to follow.
struct Hero {
    engine::Transform& root;
    Animator& animator;
    HumanoidFigure& figure;
};

class HumanoidFigures : public ::testing::Test {
protected:
    bool WriteAssets() const {
        engine::RegisterAnimationTypes();
        engine::RegisterRenderTypes();
        assets.Write("build.json", R"({"scenes": []})");
        assets.Write("resources/HeroAnimator.json", kController);
        assets.Write("resources/Hero.json", kHero);
        return true;
    }

    // A failed load and a missing figure both end up as a null figure, so one check covers them.
    // The Animator is dereferenced directly, which relies on kHero putting one on the root.
    Hero Spawn() {
        auto original = engine.resources().LoadTemplate("Hero");
        engine::GameObject* made = original ? engine.Instantiate(*original) : nullptr;
        auto* figure = made ? made->GetComponentInChildren<HumanoidFigure>() : nullptr;
        if (figure == nullptr) {
            throw std::runtime_error("the hero template did not load");
        }
        return {made->transform(), *made->GetComponent<Animator>(), *figure};
    }

    // Moves the hero at a steady velocity for some frames; returns the strides its gait took.
    float Move(const Hero& hero, Vector3 velocity, int frames) {
        float strides = 0.0F;
        for (int i = 0; i < frames; ++i) {
            const float before = hero.figure.gaitPhase();
            // The root moves before the step, so the figure finds the new position when it updates
            // in that frame.
            hero.root.SetPosition(hero.root.position() + velocity * kFrame);
            engine.Step(kFrame);
            const float advance = hero.figure.gaitPhase() - before;
            // The phase runs from 0 to 1 and wraps. Going from 0.98 to 0.01 gives -0.97, and
            // adding 1 makes it the true advance of 0.03. This holds as long as a frame covers
            // less than one full stride.
            strides += advance < 0.0F ? advance + 1.0F : advance;
        }
        return strides;
    }

    // Built from the pose alone, without the root's transform, so skeletons taken at different
    // places in the world can be compared directly.
    static HumanoidSkeleton Body(const HumanoidFigure& figure) {
        return engine::BuildSkeleton(figure.CurrentPose());
    }

    testing_support::TempFolder assets;
    // Has to stay between the folder and the engine: members initialise in declaration order, and
    // the engine needs the files in place.
    bool written = WriteAssets();
    engine::Engine engine{{.assetsFolder = assets.path()}};
};

// Checks that the gait is driven by distance covered, so feet don't slide, and that the lean grows
// with speed. The last case repeats the walking speed on a body half as tall, for which the same
// speed is a brisker pace.
TEST_F(HumanoidFigures, LocomotionWalksOrRunsAtTheSpeedTheCharacterReallyMoves) {
    struct Case {
        float speed;
        float height;
        float leanAtLeast;
        float leanBelow;
    };
    for (const Case& c : {Case{0.0F, 1.8F, 0.0F, 2.0F}, Case{1.2F, 1.8F, 3.0F, 5.0F},
                          Case{4.0F, 1.8F, 14.0F, 16.0F}, Case{1.2F, 0.9F, 3.0F, 15.0F}}) {
        const Hero hero = Spawn();
        hero.figure.height = c.height;
        // Turned by 45 degrees, the hero moves along both x and z, so a speed measured on a single
        // axis would come out too low.
        hero.root.SetEulerAngles({0.0F, 45.0F, 0.0F});
        // Half a second to let the measured speed and the lean settle; its strides are discarded.
        // The next 60 frames last one second, so their stride count equals strides per second.
        Move(hero, hero.root.forward() * c.speed, 30);
        const float strides = Move(hero, hero.root.forward() * c.speed, 60);
        const std::string where = std::to_string(c.speed) + " m/s, " + std::to_string(c.height);

        EXPECT_NEAR(hero.figure.speed(), c.speed, 0.01F) << where;
        const float bodyScale = c.height / engine::humanoid::kHeight;
        // StrideLength works for a full-sized body, so the speed is scaled up to that body and the
        // resulting stride scaled back down. At a scale of 0.5, 1.2 m/s is looked up as 2.4 m/s
        // and the stride found is halved. A standing hero skips the division and expects no
        // strides.
        const float expected =
            c.speed / bodyScale > 0.0F
                ? c.speed / (engine::StrideLength(c.speed / bodyScale) * bodyScale)
                : 0.0F;
        EXPECT_NEAR(strides, expected, 0.01F) << where << ": strides follow the distance covered";
        const float lean = hero.figure.CurrentPose().lean;
        EXPECT_GE(lean, c.leanAtLeast) << where;
        EXPECT_LT(lean, c.leanBelow) << where;
    }
}

TEST_F(HumanoidFigures, AFrozenAnimatorKeepsThePoseEvenWhileTheCharacterMoves) {
    // The empty string stands for no trigger, which leaves the hero in locomotion; the other case
    // freezes it in the middle of the dance.
    for (const char* trigger : {"", "DanceAtOnce"}) {
        const Hero hero = Spawn();
        if (*trigger != '\0') {
            hero.animator.SetTrigger(trigger);
        }
        Move(hero, {1.2F, 0.0F, 0.0F}, 40);
        hero.animator.speed = 0.0F;
        // One step with the speed already at zero, so the snapshot shows the frozen pose itself
        // and not the last moving one. The faster move that follows would change the gait visibly
        // if the freeze leaked.
        engine.Step(kFrame);
        const HumanoidSkeleton frozen = Body(hero.figure);
        Move(hero, {3.0F, 0.0F, 0.0F}, 20);
        const HumanoidSkeleton later = Body(hero.figure);
        for (std::size_t side = 0; side < 2; ++side) {
            EXPECT_EQ(later.hand[side], frozen.hand[side]) << trigger;
            EXPECT_EQ(later.foot[side].start, frozen.foot[side].start) << trigger;
        }
        EXPECT_EQ(later.headCentre, frozen.headCentre) << trigger;
    }
}

TEST_F(HumanoidFigures, ACrossFadeMovesThePoseSmoothlyWhereACutJumps) {
    struct Case {
        const char* trigger;
        bool smooth;
    };
    for (const Case& c : {Case{"DanceSlowly", true}, Case{"DanceAtOnce", false}}) {
        const Hero hero = Spawn();
        Move(hero, Vector3::zero(), 30);
        hero.animator.SetTrigger(c.trigger);
        float largestJump = 0.0F;
        // Taken before the first step after the trigger, because a cut happens in that very step
        // and would otherwise be missed.
        Vector3 hand = Body(hero.figure).hand[1];
        for (int i = 0; i < 40; ++i) {
            engine.Step(kFrame);
            const Vector3 now = Body(hero.figure).hand[1];
            largestJump = std::max(largestJump, Vector3::Distance(now, hand));
            hand = now;
        }
        // Without this check the smooth case would also pass if the dance never began.
        EXPECT_GT(hand.y, Body(hero.figure).headCentre.y) << c.trigger << ": dancing in the end";
        if (c.smooth) {
            EXPECT_LT(largestJump, 0.2F) << c.trigger;
        } else {
            EXPECT_GT(largestJump, 0.5F) << c.trigger;
        }
    }
}

TEST_F(HumanoidFigures, AnUnknownMotionStandsIdleAndIsLoggedOnce) {
    // Starts capturing before the hero exists, so no message from its creation or first frames is
    // lost.
    engine::LogCapture log;
    const Hero hero = Spawn();
    hero.animator.Play("Mystery");
    std::vector<FigurePart> parts;
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
        // Asks for the parts in each of the 30 frames, giving the figure many chances to repeat
        // the message that must appear once.
        hero.figure.AppendParts(parts);
    }
    const engine::AnimatorStateInfo state = hero.animator.GetCurrentAnimatorStateInfo();
    // Idle moves with time, so the expected pose is built for the moment the state has reached.
    // With a length of 2, a normalized time of 0.25 becomes 0.5 seconds.
    const HumanoidSkeleton idle = engine::BuildSkeleton(engine::PoseFor(
        engine::HumanoidMotion::Idle,
        {state.normalizedTime, state.normalizedTime * state.length, true, 0.0F, 0.0F}));
    EXPECT_EQ(Body(hero.figure).hand[1], idle.hand[1]);
    EXPECT_EQ(Body(hero.figure).headCentre, idle.headCentre);
    EXPECT_EQ(log.Count("HumanoidFigure on Hero(Clone)/Visual: no motion \"Moonwalk\"; it stands "
                        "idle"),
              1U);
}

TEST_F(HumanoidFigures, PartsAreInWorldSpaceSizedByHeightAndDressedByOutfit) {
    struct Case {
        HumanoidOutfit outfit;
        std::size_t extraParts;
        bool bareLegs;
    };
    const Color skin = *Color::FromHtml("#FFCC99");
    std::size_t casualParts = 0;
    // Casual must stay first: its part count is the baseline for the others. Police, for example,
    // must have exactly three parts more than that.
    for (const Case& c :
         {Case{HumanoidOutfit::Casual, 0, false}, Case{HumanoidOutfit::Police, 3, false},
          Case{HumanoidOutfit::Suit, 2, false}, Case{HumanoidOutfit::Hoodie, 1, false},
          Case{HumanoidOutfit::Dress, 1, true}}) {
        const Hero hero = Spawn();
        hero.root.SetPosition({4.0F, 0.0F, -2.0F});
        hero.root.SetEulerAngles({0.0F, 90.0F, 0.0F});
        hero.figure.height = 1.5F;
        hero.figure.outfit = c.outfit;
        engine.Step(kFrame);
        std::vector<FigurePart> parts;
        hero.figure.AppendParts(parts);
        const auto name = engine::kHumanoidOutfitNames[static_cast<std::size_t>(c.outfit)];

        if (c.outfit == HumanoidOutfit::Casual) {
            casualParts = parts.size();
        }
        EXPECT_EQ(parts.size(), casualParts + c.extraParts) << name;
        float top = 0.0F;
        for (const FigurePart& part : parts) {
            const Vector3 at = part.localToWorld.GetPosition();
            // The point is half the height of 1.5 above the root's position. Parts left in the
            // figure's own space would lie around the origin, more than 4 units away.
            EXPECT_LT(Vector3::Distance(at, {4.0F, 0.75F, -2.0F}), 0.9F) << name;
            top = std::max(top, at.y);
        }
        // Comes to about 1.39: the highest part centre, at 1.67 on a body of 1.8, scaled to a
        // height of 1.5.
        EXPECT_NEAR(top, 1.5F * 1.67F / 1.8F, 0.1F) << name << ": scaled to its height";

        // The head is taken to be the highest skin-coloured part. Parts of other colours count as
        // height -1, so hair or a hat above it can't win.
        const auto head = std::max_element(parts.begin(), parts.end(), [&](auto& a, auto& b) {
            return (a.color == skin ? a.localToWorld.GetPosition().y : -1.0F) <
                   (b.color == skin ? b.localToWorld.GetPosition().y : -1.0F);
        });
        // A yaw of 90 degrees turns forward into world +x, so a point on the front of the head
        // must have a larger x than its centre.
        const Vector3 face = head->localToWorld.MultiplyPoint3x4({0.0F, 0.0F, 0.5F});
        EXPECT_GT(face.x, head->localToWorld.GetPosition().x + 0.05F)
            << name << ": faces the root's forward";
        const bool skinBelowTheKnees =
            std::any_of(parts.begin(), parts.end(), [&](const FigurePart& part) {
                return part.color == skin && part.localToWorld.GetPosition().y < 0.4F;
            });
        // Checked in both directions: the dress must show skin on the lower legs, and the other
        // outfits must not.
        EXPECT_EQ(skinBelowTheKnees, c.bareLegs) << name;
    }
}

}  // namespace
