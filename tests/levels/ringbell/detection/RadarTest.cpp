/*
 * Checks a radar built on a spot light: which positions it can see, how its colour and report
 * follow the time the player spends in the light, and how far it swings. The fixture adds the
 * radar and one wall to the shared street, and the tests place the player or let frames pass and
 * then read the radar.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels/ringbell/detection/Radar.h"
#include "platform/engine/render/Light.h"
#include "tests/levels/ringbell/detection/StreetScene.h"

namespace {

using engine::Vector3;
using street_scene::Street;

// A still spot light 1 unit up looking along +z: 60 degrees wide, 10 units long, and a wall
// that hides (3.5, 0, 7) from it.
const std::string kRadar = std::string(R"(,
    {"name": "Radar", "id": 50, "position": [0, 1, 0], "components": [
        {"type": "Light", "fields": {"type": "Spot", "spotAngle": 60}},
        {"type": "Radar", "fields": {"radarRotationAngle": 20, "radarRotationSpeed": 0,
            "timeToSpotPlayer": 1, "viewDistance": 10, "spotLight": {"ref": 50}}}]})") +
                           street_scene::Wall("[2, 1, 3]", "[1.5, 2, 0.5]");

class RadarLight : public ::testing::Test {
protected:
    void SetUp() override {
        street.Load();
        radar = &street.Get<Radar>("Radar");
    }

    Street street{kRadar};
    Radar* radar = nullptr;
};

TEST_F(RadarLight, SeesThePlayerWithinItsConeAndRangeOnly) {
    // The radar's part of the scene gives no view angle, so 60 must have come from the light.
    ASSERT_EQ(radar->viewAngle, 60.0F);
    // The cone reaches 30 degrees to either side. (-4, 8) lies at about 27 degrees and is seen,
    // while (6, 5) lies at about 50 and is not.
    const struct {
        Vector3 player;
        bool seen;
        const char* why;
    } cases[] = {
        {{0, 0, 5}, true, "ahead"},
        {{-4, 0, 8}, true, "inside the cone's edge"},
        {{0, 0, 12}, false, "beyond the range"},
        {{6, 0, 5}, false, "outside the cone"},
        {{0, 0, -5}, false, "behind"},
        {{3.5F, 0, 7}, false, "behind the wall"},
    };
    for (const auto& c : cases) {
        street.PlacePlayer(c.player);
        EXPECT_EQ(radar->CanSeePlayer(), c.seen) << c.why;
    }
}

TEST_F(RadarLight, ReportsAfterItsTimeAndSwitchesItselfOff) {
    street.PlacePlayer({0, 0, 5});
    street.Seconds(0.5);
    // White and red both have full red, so only green and blue fall, and halfway through the
    // second green stands at 0.5.
    EXPECT_GT(radar->spotLight->color.r, 0.99F);
    EXPECT_NEAR(radar->spotLight->color.g, 0.5F, 0.05F) << "halfway from white to red";
    street.Seconds(0.6);
    EXPECT_EQ(street.State(), GameManager::GameState::LevelFailed);
    EXPECT_FALSE(radar->gameObject().activeSelf());
}

TEST_F(RadarLight, SwingsAboutYawZeroWhateverItsPlacedYaw) {
    radar->radarRotationSpeed = 1.0F;
    // A swing about the placed yaw would run from 70 to 110 degrees and fail the bounds of about
    // 20 either side of zero below.
    radar->transform().SetLocalEulerAngles({0, 90, 0});
    float lowest = 0.0F;
    float highest = 0.0F;
    // 420 frames are 7 s, time to turn from 90 degrees and still reach both ends of the swing.
    for (int frame = 0; frame < 420; ++frame) {
        street.Seconds(street_scene::kFrame);
        float yaw = radar->transform().localEulerAngles().y;
        yaw = yaw > 180.0F ? yaw - 360.0F : yaw;
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_LT(lowest, -19.0F);
    EXPECT_GT(lowest, -21.0F);
    EXPECT_GT(highest, 19.0F);
    EXPECT_LT(highest, 21.0F);
}

}  // namespace
