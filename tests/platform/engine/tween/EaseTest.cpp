/*
 * Checks easing curves at their ends, at the middle and, for the in-out kinds, for symmetry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Eased;

TEST(Eases, StartAtZeroEndAtOneAndPassTheirMidpoints) {
    struct Case {
        Ease ease;
        float middle;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5F},     {Ease::InQuad, 0.25F},       {Ease::OutQuad, 0.75F},
        {Ease::InOutQuad, 0.5F},  {Ease::InCubic, 0.125F},     {Ease::OutCubic, 0.875F},
        {Ease::InOutCubic, 0.5F}, {Ease::InBack, -0.0876975F}, {Ease::OutBack, 1.0876975F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, because a tween must land on its target without a
        // rounding error.
        EXPECT_EQ(Eased(c.ease, 0.0F), 0.0F);
        EXPECT_EQ(Eased(c.ease, 1.0F), 1.0F);
        EXPECT_NEAR(Eased(c.ease, 0.5F), c.middle, 1e-6F);
    }
}

TEST(Eases, InOutCurvesAreSymmetricAboutTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic}) {
        for (float t : {0.1F, 0.3F, 0.45F}) {
            // What the curve covers by t, it must still have left at 1 - t. With 2t² as the first
            // half, 0.1 gives 0.02 and 0.9 gives 0.98.
            EXPECT_NEAR(Eased(ease, t) + Eased(ease, 1.0F - t), 1.0F, 1e-6F);
        }
    }
}

}  // namespace
