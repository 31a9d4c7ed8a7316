/*
 * Checks the arithmetic behind the window's frame timing and the text of its analytics line.
 * Measured times are clamped to a step between 1/240 and 1/15 of a second, and the average forgets
 * frames older than its half-second window. Times are passed in as plain numbers, so the results
 * do not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "app/desktop/FrameClock.h"
#include "app/desktop/FrameTimeOverlay.h"

namespace {

TEST(FrameClock, RealFrameTimesAreClampedAndFixedOnesPassUnchanged) {
    struct Case {
        double measured;
        double stepped;
    };
    // Zero and negative times both rise to the shortest step, and a 2.5 second stall is cut to the
    // longest.
    for (const Case& c : {Case{1.0 / 60.0, 1.0 / 60.0}, Case{0.0, 1.0 / 240.0},
                          Case{-1.0, 1.0 / 240.0}, Case{2.5, 1.0 / 15.0}}) {
        EXPECT_DOUBLE_EQ(ClampedFrameSeconds(c.measured), c.stepped) << c.measured;
    }
    FrameClock fixed(1.0 / 30.0);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(fixed.NextStep(), 1.0 / 30.0);
    }
}

TEST(FrameTimeAverage, AveragesOverTheLastHalfSecond) {
    FrameTimeAverage average;
    EXPECT_EQ(average.framesPerSecond(), 0.0);
    for (int frame = 0; frame < 60; ++frame) {
        average.Add(1.0 / 60.0);
    }
    EXPECT_NEAR(average.milliseconds(), 16.667, 1e-3);
    EXPECT_NEAR(average.framesPerSecond(), 60.0, 1e-6);
    // A stall of a whole second is all that is left of the window, then faster frames replace it.
    average.Add(1.0);
    EXPECT_NEAR(average.framesPerSecond(), 1.0, 1e-6);
    // A full second of frames, twice the window, pushes the stall out.
    for (int frame = 0; frame < 120; ++frame) {
        average.Add(1.0 / 120.0);
    }
    EXPECT_NEAR(average.framesPerSecond(), 120.0, 0.5);
}

TEST(FrameTimeOverlay, TheAnalyticsLineSaysWhatWaitsAndHowTheLastDeliveriesWent) {
    EXPECT_EQ(AnalyticsLine({}), "analytics not started");
    BrimoSDKSlim::AnalyticsStatus status;
    status.outboxOpen = true;
    status.waiting = 12;
    // The two services get different results, so swapping them would change the line.
    status.gameAnalytics = engine::services::DeliveryResult::WillRetry;
    status.appsFlyer = engine::services::DeliveryResult::NotConfigured;
    EXPECT_EQ(AnalyticsLine(status),
              "outbox 12  GameAnalytics failed, will retry  AppsFlyer not configured");
}

}  // namespace
