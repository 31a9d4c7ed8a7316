/*
 * Pins how the phone-shaped window is fitted to a screen: 92% of the tighter side, never above 720
 * x 1280, with 180 x 320 as the floor and full size for an unknown area.
 */
#include <gtest/gtest.h>

#include "app/desktop/WindowSize.h"

namespace {

TEST(FitWindowSize, KeepsThePortraitShapeWithinTheUsableArea) {
    struct Case {
        const char* display;
        WindowSize usable;
        WindowSize expected;
    };
    for (const Case& c : {
             Case{"tall monitor", {1600, 2400}, {720, 1280}},
             Case{"laptop", {1920, 1040}, {538, 957}},
             Case{"narrow", {600, 2000}, {552, 981}},
             Case{"tiny", {200, 200}, {180, 320}},
             Case{"unknown", {0, 0}, {720, 1280}},
         }) {
        EXPECT_EQ(FitWindowSize(kPhoneWindowSize, c.usable), c.expected) << c.display;
    }
}

}  // namespace
