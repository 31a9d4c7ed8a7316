/*
 * Checks that a lamp's range swings between its start and end values with the absolute sine of the
 * time run so far. The engine is stepped a fixed 1/60 s at a time, so the expected range follows
 * from the frame count alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "levels/glassbridge/bridge/loopMovement.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/render/Light.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LampPulse : public ::testing::TestWithParam<int> {};

// Range 2 to 6 at three radians a second; by frame 90 the sine has turned negative.
TEST_P(LampPulse, RangeFollowsTheSizeOfTheSine) {
    engine::Engine engine;
    engine::GameObject& lamp = engine.CreateGameObject("Lamp");
    auto& light = lamp.AddComponent<engine::Light>();
    auto& pulse = lamp.AddComponent<loopMovement>();
    pulse.startValue = 2.0F;
    pulse.endvalue = 6.0F;
    pulse.speed = 3.0F;
    pulse.light_ = light;
    for (int i = 0; i < GetParam(); ++i) {
        engine.Step(kFrame);
    }
    // At frame 90 the phase is 3 * 90 / 60 = 4.5, whose sine is about -0.98, so the range is about
    // 2 + 4 * 0.98 = 5.9; without the absolute value it would fall below 2.
    const double phase = 3.0 * kFrame * GetParam();
    EXPECT_NEAR(light.range, 2.0 + 4.0 * std::abs(std::sin(phase)), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, LampPulse, ::testing::Values(1, 30, 72, 90));

TEST(LampPulseWithoutALight, SaysSoAndKeepsRunning) {
    engine::Engine engine;
    const engine::LogCapture log;
    auto& pulse = engine.CreateGameObject("Lamp").AddComponent<loopMovement>();
    pulse.speed = 1.0F;
    engine.Step(kFrame);
    // A second step shows that the missing light did not end the updates after the first.
    engine.Step(kFrame);
    EXPECT_TRUE(log.ContainsPart("has no light_"));
    EXPECT_GT(pulse.time_, 0.0F);
}

}  // namespace
