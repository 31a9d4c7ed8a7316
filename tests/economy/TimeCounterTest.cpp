/*
 * Steps a countdown from 0.5 in quarter seconds and checks its text through zero to the first
 * negative value, where it stops changing.
 */
#include <gtest/gtest.h>

#include "economy/TimeCounter.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace {

TEST(TimeCounter, CountsDownPastZeroAndStopsOnTheFirstNegativeValue) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Counter");
    auto& text = object.AddComponent<engine::Text>();
    auto& counter = object.AddComponent<TimeCounter>();
    counter.counter = &text;
    counter.startValue = 0.5F;
    // Quarters are exact in binary floating point, so the texts carry no rounding noise.
    engine.Step(0.25);
    EXPECT_EQ(text.text, "0.25");
    engine.Step(0.25);
    EXPECT_EQ(text.text, "0");
    engine.Step(0.25);
    EXPECT_EQ(text.text, "-0.25");
    // A count still running would show "-0.5" here.
    engine.Step(0.25);
    EXPECT_EQ(text.text, "-0.25") << "then the text stays";
}

}  // namespace
