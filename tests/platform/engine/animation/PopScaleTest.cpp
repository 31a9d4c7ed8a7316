/*
 * Checks the scale fraction that PopFraction gives for the PopIn and PopOut motions and for a
 * motion that is neither.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/animation/PopScale.h"

namespace {

engine::AnimatorStateInfo State(const char* motion, float normalizedTime) {
    engine::AnimatorStateInfo state;
    state.motion = motion;
    state.normalizedTime = normalizedTime;
    state.loop = false;
    return state;
}

TEST(PopScale, APopInGrowsPastFullSizeAndSettlesAndAPopOutShrinksAway) {
    EXPECT_FLOAT_EQ(engine::PopFraction(State("PopIn", 0.0F)), 0.6F);
    // Growth is not steady: from 0.6 it passes 1 before time 1 and comes back to exactly 1 there,
    // so a result above 1 is valid.
    EXPECT_GT(engine::PopFraction(State("PopIn", 0.7F)), 1.0F) << "a little past full size";
    EXPECT_FLOAT_EQ(engine::PopFraction(State("PopIn", 1.0F)), 1.0F);
    EXPECT_FLOAT_EQ(engine::PopFraction(State("PopIn", 4.0F)), 1.0F) << "then stays";
    EXPECT_FLOAT_EQ(engine::PopFraction(State("PopOut", 0.0F)), 1.0F);
    EXPECT_FLOAT_EQ(engine::PopFraction(State("PopOut", 1.0F)), 0.0F);
    // Other motions read as full size at any point such as 0.3.
    EXPECT_FLOAT_EQ(engine::PopFraction(State("Idle", 0.3F)), 1.0F);
}

}  // namespace
