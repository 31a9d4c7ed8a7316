/*
 * Checks the alpha that FadeAlpha works out from a state's motion name, normalized time and loop
 * flag, with one table row for each combination.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/animation/GraphicFade.h"

namespace {

engine::AnimatorStateInfo State(const char* motion, float normalizedTime, bool loop) {
    engine::AnimatorStateInfo state;
    state.motion = motion;
    state.normalizedTime = normalizedTime;
    state.loop = loop;
    return state;
}

TEST(GraphicFade, EachFadeMotionGivesItsAlphaAlongTheState) {
    // Without loop, time past 1 holds the end value, so FadeIn at 3.0 stays 1. With loop the
    // fraction counts, so 1.25 gives 0.25. FadeInOut peaks at 0.5 and is half gone at 0.75.
    const struct {
        const char* motion;
        float time;
        bool loop;
        float alpha;
    } cases[] = {
        {"FadeIn", 0.0F, false, 0.0F},     {"FadeIn", 0.25F, false, 0.25F},
        {"FadeIn", 3.0F, false, 1.0F},     {"FadeOut", 0.25F, false, 0.75F},
        {"FadeOut", 2.0F, false, 0.0F},    {"FadeInOut", 0.5F, false, 1.0F},
        {"FadeInOut", 0.75F, false, 0.5F}, {"FadeIn", 1.25F, true, 0.25F},
        {"Shown", 0.4F, false, 1.0F},      {"Clear", 0.4F, false, 0.0F},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(engine::FadeAlpha(State(c.motion, c.time, c.loop)), c.alpha)
            << c.motion << " at " << c.time;
    }
}

}  // namespace
