/*
 * Builds a small game from JSON in a temporary folder, steps it at a fixed frame length and reads
 * back what the blood overlay, idle pose, self-hiding effect and random death and dance variants
 * have done. Helper functions produce the animator and the scene as JSON; the fixture writes them
 * to disk, starts an engine on that folder and loads the scene before each test body runs. Tests
 * find objects by scene name, poke their components directly, then let time pass through Seconds.
 * The random variants share one parameterised test, since death and dance differ only in names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "app/GameTypes.h"
#include "levels/redlight/runners/AnimationObject.h"
#include "levels/redlight/runners/BloodEffect.h"
#include "levels/redlight/runners/IdleChar.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "tests/support/SceneLoading.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

// A death and a dance of three variants each: "Death" and "Dance" wait for their pick, then
// lead to "Death 0".."Death 2" and "Dance 0".."Dance 2"; "Revive" goes back to standing.
json Transition(const std::string& from, const std::string& to, json condition) {
    return {{"from", from}, {"to", to}, {"conditions", json::array({std::move(condition)})}};
}

// The two groups are generated by one loop, so a group's trigger has the same name as its waiting
// state, and the variant states are that name plus a space and a digit. The random-variant test
// rebuilds the name the same way.
json VariantAnimator() {
    json states = json::array({{{"name", "Standing"}}});
    json transitions = json::array({Transition("AnyState", "Standing", {{"parameter", "Revive"}})});
    json parameters = json::array({{{"name", "Revive"}, {"type", "Trigger"}},
                                   {{"name", "IdleAnimation"}, {"type", "Float"}}});
    for (const auto& [group, parameter] :
         {std::pair<std::string, std::string>{"Death", "RandDeath"}, {"Dance", "RandDance"}}) {
        parameters.push_back({{"name", group}, {"type", "Trigger"}});
        // The default of -1 equals none of the thresholds 0 to 2, so the group state has no way
        // out until something writes a pick.
        parameters.push_back({{"name", parameter}, {"type", "Int"}, {"default", -1}});
        states.push_back({{"name", group}});
        transitions.push_back(Transition("AnyState", group, {{"parameter", group}}));
        for (int i = 0; i < 3; ++i) {
            const std::string variant = group + " " + std::to_string(i);
            states.push_back({{"name", variant}});
            // For group "Death" and i = 1 this leads from "Death" to "Death 1" when RandDeath
            // equals 1.
            transitions.push_back(Transition(
                group, variant, {{"parameter", parameter}, {"mode", "Equals"}, {"threshold", i}}));
        }
    }
    json fields = {{"parameters", parameters}, {"states", states}, {"transitions", transitions}};
    return {{"asset", "AnimatorController"}, {"fields", fields}};
}

// The id lets the extra component point back at the animator on the same object, as the bystander
// does with ref 2. The two random components are given no such reference.
json Character(const std::string& name, int animatorId, json extra) {
    return {{"name", name},
            {"components",
             {{{"type", "Animator"},
               {"id", animatorId},
               {"fields", {{"controller", {{"asset", "VariantAnimator"}}}}}},
              std::move(extra)}}};
}

// Ids 1 to 4 belong to the canvas group and the three animators; a new component that needs a
// reference must take an unused number.
json Scene() {
    return {{"objects",
             {{{"name", "Overlay"},
               {"components",
                {{{"type", "CanvasGroup"}, {"id", 1}},
                 {{"type", "BloodEffect"},
                  {"fields",
                   {{"canvasGroup", {{"ref", 1}}}, {"startValue", 1.0}, {"endValue", 0.2}}}}}}},
              Character("Bystander", 2,
                        {{"type", "IdleChar"},
                         {"fields", {{"animator", {{"ref", 2}}}, {"idleAnimNumber", 2}}}}),
              Character("Dier", 3, {{"type", "RandomAnim"}}),
              Character("Dancer", 4, {{"type", "RandomDance"}}),
              {{"name", "Spark"}, {"components", {{{"type", "AnimationObject"}}}}}}}};
}

class CharacterEffects : public ::testing::Test {
protected:
    // The files have to be on disk before the scene is loaded from them, and the game's types are
    // registered before a scene that names them is read.
    void SetUp() override {
        RegisterGameTypes();
        assets_.Write("build.json", R"({"scenes": ["Effects"]})");
        assets_.Write("scenes/Effects.json", Scene().dump());
        assets_.Write("resources/VariantAnimator.json", VariantAnimator().dump());
        engine_.emplace(engine::EngineOptions{.assetsFolder = assets_.path(), .seed = 7});
        ASSERT_TRUE(testing_support::LoadScene(*engine_, 0, kFrame));
    }

    // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient just under 6 for
    // 0.1 s still gives 6 steps, and 4.9 s gives 294.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            engine_->Step(kFrame);
        }
    }
    // The result of the lookup is dereferenced unchecked, so the name must be one that the scene
    // contains.
    engine::GameObject& Object(std::string_view name) const { return *engine_->Find(name); }
    engine::Animator& AnimatorOf(std::string_view name) const {
        return *Object(name).GetComponent<engine::Animator>();
    }

    // Declared before the engine, so the folder is destroyed after it and outlives everything that
    // was loaded from it.
    testing_support::TempFolder assets_;
    // Optional because the engine can be built only in SetUp, once the assets are written.
    std::optional<engine::Engine> engine_;
};

TEST_F(CharacterEffects, TheBloodOverlayFadesOverASecondOnceItMayChange) {
    auto& blood = *Object("Overlay").GetComponent<BloodEffect>();
    auto& group = *Object("Overlay").GetComponent<engine::CanvasGroup>();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 1.0F) << "nothing changes until canChange";
    EXPECT_FLOAT_EQ(blood.interpolation, 0.0F);

    blood.canChange = true;
    Seconds(0.5);
    EXPECT_NEAR(group.alpha, 0.6F, 1e-4F) << "half-way from 1 to 0.2";
    Seconds(1.0);
    EXPECT_NEAR(group.alpha, 0.2F, 1e-6F) << "held at the end value";

    // The call puts the fade at 0.4, and 0.1 s more brings it to 0.5, hence an alpha of 1 - 0.8 *
    // 0.5 = 0.6. canChange is not set again, so the earlier permission must still hold.
    blood.ShowBloodEffect();
    EXPECT_FLOAT_EQ(blood.interpolation, 0.4F);
    Seconds(0.1);
    EXPECT_NEAR(group.alpha, 1.0F - 0.8F * 0.5F, 1e-4F) << "on from 40 %";
}

TEST_F(CharacterEffects, ABystanderShowsItsOwnIdlePose) {
    const auto* idle = Object("Bystander").GetComponent<IdleChar>();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->idleAnimationID, engine::Animator::StringToHash("IdleAnimation"));
    EXPECT_FLOAT_EQ(AnimatorOf("Bystander").GetFloat("IdleAnimation"), 2.0F);
}

TEST_F(CharacterEffects, AnEffectHidesItselfAtOnceOrFiveSecondsLater) {
    engine::GameObject& spark = Object("Spark");
    auto& effect = *spark.GetComponent<AnimationObject>();
    effect.DisableObject();
    EXPECT_FALSE(spark.activeSelf());

    // The first half left the object inactive, so it is switched on again before the delayed path
    // is tried. The checks at 4.9 s and 5.1 s bracket the five seconds.
    spark.SetActive(true);
    effect.DisableWithDelay();
    Seconds(4.9);
    EXPECT_TRUE(spark.activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(spark.activeSelf());
}

struct Variants {
    const char* character;
    const char* group;
    const char* parameter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Variants; failures then name the character instead of dumping bytes.
void PrintTo(const Variants& variants, std::ostream* out) {
    *out << variants.character;
}

// CharacterEffects is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RandomVariants : public CharacterEffects, public ::testing::WithParamInterface<Variants> {};

TEST_P(RandomVariants, EachEntryPicksOneOfThreeAndMovingInsideKeepsIt) {
    engine::Animator& animator = AnimatorOf(GetParam().character);
    std::set<int> picked;
    for (int round = 0; round < 12; ++round) {
        animator.SetTrigger(GetParam().group);
        // Six frames leave room for two transitions, from any state to the group and from there to
        // the variant.
        Seconds(0.1);
        const int pick = animator.GetInteger(GetParam().parameter);
        ASSERT_GE(pick, 0);
        ASSERT_LE(pick, 2);
        // If the move from the group state to its variant drew a new number, the parameter would
        // no longer match the state that was entered.
        EXPECT_EQ(animator.currentStateName(),
                  std::string(GetParam().group) + " " + std::to_string(pick))
            << "the variant entered is the one still picked";
        picked.insert(pick);
        // Going back to standing makes the next trigger a fresh entry, which is what should cause
        // a new pick.
        animator.SetTrigger("Revive");
        Seconds(0.1);
    }
    // With even, independent picks, twelve rounds would miss some variant about 2 % of the time,
    // so a change to the seed or the number of rounds can upset this check.
    EXPECT_EQ(picked.size(), 3U) << "every variant comes up";
}

INSTANTIATE_TEST_SUITE_P(DeathAndDance, RandomVariants,
                         ::testing::Values(Variants{"Dier", "Death", "RandDeath"},
                                           Variants{"Dancer", "Dance", "RandDance"}));

}  // namespace
